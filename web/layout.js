// Zarnith in a web browser: where the windows and boxes lie on the page, and how large. A window
// opens at the place where the one before it was (the first at its declared place), kept on the
// screen, as the desktop does, at the size that View > Zoom asks: Fit (the default) scales it,
// in proportion, to fill the page as far as it fits, the other steps draw it at their size and
// the page scrolls where it is larger. On a touch screen every control takes a finger: its hit
// area reaches into the free space around it to 24 CSS pixels a side (WCAG 2.2's target size),
// and a window whose controls stand too close for that at its scale is drawn larger, the page
// scrolling. A box wraps its text to the page and scrolls what is still too tall. A window or a
// box moves with its title bar, by mouse or finger. Nothing here knows the game: zarnith.js
// says when a window appears, with its declared place in pixels.
"use strict";

const ZarnithLayout = (() => {
  const BOX_MARGIN = 8; // pixels kept between a box and the edge of the page
  const FINGER = 24; // the least side of a control's hit area on a touch screen, in CSS pixels
  // The controls a press acts on.
  const TARGETS = ".control.button, .control.option, .window-close, .menu-title";
  const ZOOM_KEY = "zarnith.zoom";
  const MOST_SCALE = 3; // no window is drawn larger for a finger than this
  const MARGIN = 1; // a CSS pixel more, for the rounding of the page's pixels
  let at = null; // where the window on show was placed or moved to, {x, y}
  // The steps of View > Zoom, as the engine's table of commands has them (null: Fit, the page's
  // own), and the step chosen.
  let zooms = [null];
  let zoom = null;
  // A touch screen: the browser says it has a coarse pointer, or a finger has pressed.
  let touch = window.matchMedia("(any-pointer: coarse)").matches;
  const zoomItems = [];

  function room() {
    const page = document.documentElement;
    return { width: page.clientWidth, height: page.clientHeight };
  }

  function clamp(value, low, high) {
    return Math.max(low, Math.min(value, high));
  }

  // ---- View > Zoom -------------------------------------------------------------------------

  function keptZoom() {
    try {
      const kept = window.localStorage.getItem(ZOOM_KEY);
      return zooms.find((step) => String(step) === kept) ?? null;
    } catch {
      return null;
    }
  }

  // The engine's steps, in percent, 0 for Fit; the one kept from before is chosen again.
  function takeZoomSteps(percents) {
    zooms = percents.map((percent) => (percent === 0 ? null : percent / 100));
    zoom = keptZoom();
  }

  function setZoom(step) {
    zoom = step;
    try {
      window.localStorage.setItem(ZOOM_KEY, String(step));
    } catch {
      // Not kept: the choice holds for this page only.
    }
    for (const item of zoomItems) item.setAttribute("aria-checked", String(item.step === step));
    refit();
  }

  // The entries of View > Zoom, for the page's View menu: one a step, the one chosen checked.
  function zoomEntries(screenName) {
    const heading = document.createElement("div");
    heading.className = "menu-heading";
    heading.textContent = "Zoom";
    heading.setAttribute("role", "presentation");
    const entries = [heading];
    for (const step of zooms) {
      const item = document.createElement("button");
      item.type = "button";
      item.tabIndex = -1;
      item.className = "menu-item zoom-step";
      item.id = `${screenName}.zoom${step === null ? "Fit" : Math.round(step * 100)}`;
      item.textContent = step === null ? "Fit" : `${Math.round(step * 100)}%`;
      item.setAttribute("role", "menuitemradio");
      item.setAttribute("aria-checked", String(step === zoom));
      item.step = step;
      item.choose = () => {
        item.closest(".menu-list").hidden = true;
        setZoom(step);
      };
      item.addEventListener("click", (event) => {
        event.stopPropagation();
        item.choose();
      });
      zoomItems.push(item);
      entries.push(item);
    }
    return entries;
  }

  // ---- Hit areas -----------------------------------------------------------------------------

  // The controls on show in a window, in its own pixels (unscaled, from its padding box).
  function targetsOf(node, scale) {
    const frame = node.getBoundingClientRect();
    const left = frame.left + node.clientLeft * scale;
    const top = frame.top + node.clientTop * scale;
    return [...node.querySelectorAll(TARGETS)]
      .filter((target) => target.getClientRects().length > 0)
      .map((target, order) => {
        const box = target.getBoundingClientRect();
        return {
          node: target,
          order,
          acts: !target.disabled && !target.classList.contains("disabled"),
          left: (box.left - left) / scale,
          top: (box.top - top) / scale,
          right: (box.right - left) / scale,
          bottom: (box.bottom - top) / scale,
        };
      });
  }

  // Whether `b` lies before `a` along an axis: by its centre, and by its order at a tie.
  const before = (a, b, low, high) =>
    b[low] + b[high] < a[low] + a[high] || (b[low] + b[high] === a[low] + a[high] &&
      b.order < a.order);

  // The room of each control: the free space around it up to half-way to each neighbour, along
  // the axis on which the two stand further apart (a control above another parts their column,
  // one beside another their rows). Two rooms never overlap, since every two controls part one
  // axis half-way; controls drawn a pixel over one another (as some of the game's are) part
  // that pixel.
  function rooms(targets, width, height) {
    for (const t of targets) {
      Object.assign(t, { roomLeft: 0, roomTop: 0, roomRight: width, roomBottom: height });
      for (const o of targets) {
        if (o === t) continue;
        const apartX = Math.max(o.left - t.right, t.left - o.right);
        const apartY = Math.max(o.top - t.bottom, t.top - o.bottom);
        if (apartY >= apartX) {
          if (before(t, o, "top", "bottom")) t.roomTop = Math.max(t.roomTop, (o.bottom + t.top) / 2);
          else t.roomBottom = Math.min(t.roomBottom, (t.bottom + o.top) / 2);
        } else if (before(t, o, "left", "right")) {
          t.roomLeft = Math.max(t.roomLeft, (o.right + t.left) / 2);
        } else {
          t.roomRight = Math.min(t.roomRight, (t.right + o.left) / 2);
        }
      }
    }
  }

  // A span of at least `need` within the room, centred on the control's own where the room
  // allows. The control's own bounds count only within its room: where it is drawn over a
  // neighbour, that part is the neighbour's.
  function span(low, high, roomLow, roomHigh, need) {
    const own = [Math.max(low, roomLow), Math.min(high, roomHigh)];
    if (own[1] - own[0] >= need) return own;
    const grow = (need - (own[1] - own[0])) / 2;
    let from = Math.max(roomLow, own[0] - grow);
    let to = Math.min(roomHigh, own[1] + grow);
    const short = need - (to - from);
    if (short > 0) {
      from = Math.max(roomLow, from - short);
      to = Math.min(roomHigh, to + short);
    }
    return [from, to];
  }

  // The least scale at which every control that acts has a hit area of a finger's size.
  function fingerScale(node) {
    const targets = targetsOf(node, currentScale(node));
    rooms(targets, node.clientWidth, node.clientHeight);
    let least = 0;
    for (const t of targets) {
      if (!t.acts) continue;
      const side = Math.min(t.roomRight - t.roomLeft, t.roomBottom - t.roomTop);
      least = Math.max(least, (FINGER + MARGIN) / Math.max(side, 1));
    }
    return Math.min(least, MOST_SCALE);
  }

  // Each control's hit area, a finger's size on the page at the window's scale where its room
  // allows, and never beyond its room: drawn by its ::after (layout.css) over everything of
  // the window, placed in the window's own pixels.
  function reach(node, scale) {
    const targets = targetsOf(node, scale);
    rooms(targets, node.clientWidth, node.clientHeight);
    // A menu opens just below its title, where its entries then take the presses.
    for (const t of targets)
      if (t.node.matches(".menu-title")) t.roomBottom = Math.min(t.roomBottom, t.bottom);
    const need = (FINGER + MARGIN) / scale;
    for (const t of targets) {
      const [left, right] = span(t.left, t.right, t.roomLeft, t.roomRight, need);
      const [top, bottom] = span(t.top, t.bottom, t.roomTop, t.roomBottom, need);
      const style = t.node.style;
      style.setProperty("--hit-left", `${left}px`);
      style.setProperty("--hit-top", `${top}px`);
      style.setProperty("--hit-width", `${right - left}px`);
      style.setProperty("--hit-height", `${bottom - top}px`);
      // Only once: a change of class is a change of the controls, which fits the window again.
      if (!t.node.classList.contains("hit-area")) t.node.classList.add("hit-area");
    }
  }

  // ---- Windows and boxes -------------------------------------------------------------------

  function currentScale(node) {
    return Number(node.dataset.scale || 1);
  }

  // The scale of a window: the zoom's step, or for Fit as much as fills the page in proportion;
  // on a touch screen never less than its controls need for a finger.
  function scaleOf(node) {
    const { width, height } = room();
    const fit = Math.min(width / node.offsetWidth, height / node.offsetHeight);
    const step = zoom === null ? fit : zoom;
    return touch ? Math.max(step, fingerScale(node)) : step;
  }

  // Places a window at its scale, at the place asked for or as near it as it stays on show;
  // one larger than the page lies at its top left corner, and the page scrolls.
  function fitWindow(node) {
    const { width, height } = room();
    const scale = scaleOf(node);
    const left = clamp(at.x, 0, Math.max(0, width - node.offsetWidth * scale));
    const top = clamp(at.y, 0, Math.max(0, height - node.offsetHeight * scale));
    node.style.left = `${Math.floor(left)}px`;
    node.style.top = `${Math.floor(top)}px`;
    // Always a transform, so that the window holds its controls' hit areas (layout.css).
    node.style.transform = `scale(${scale})`;
    node.style.setProperty("--window-scale", String(scale));
    node.dataset.scale = String(scale);
    if (touch) reach(node, scale);
  }

  // A box stays where the browser centres it, moved by as much as it was dragged, within a
  // margin of the page; it wraps and scrolls to fit it (layout.css).
  function fitBox(dialog) {
    const { width, height } = room();
    const reach = (length, shown) => Math.max(0, (length - shown) / 2 - BOX_MARGIN);
    const dx = clamp(Number(dialog.dataset.dx || 0), -reach(width, dialog.offsetWidth),
      reach(width, dialog.offsetWidth));
    const dy = clamp(Number(dialog.dataset.dy || 0), -reach(height, dialog.offsetHeight),
      reach(height, dialog.offsetHeight));
    dialog.dataset.dx = String(dx);
    dialog.dataset.dy = String(dy);
    dialog.style.transform = `translate(${dx}px, ${dy}px)`;
  }

  // A window appears: at the place of the one before it, or its own declared place if it is
  // the first.
  function windowShown(node, declared) {
    if (!at) at = { x: declared[0], y: declared[1] };
    fitWindow(node);
    dragsBy(node.querySelector(".titlebar"), node);
  }

  function boxShown(dialog) {
    fitBox(dialog);
    dragsBy(dialog.querySelector(".box-title"), dialog);
  }

  function refit() {
    for (const node of document.querySelectorAll(".window:not([hidden])")) fitWindow(node);
    for (const dialog of document.querySelectorAll("dialog[open]")) fitBox(dialog);
  }

  // A control shown, hidden, enabled or disabled changes the room of the others: the windows
  // are fitted again once the page has drawn the change.
  let refitting = false;
  function refitSoon() {
    if (refitting || !at) return;
    refitting = true;
    requestAnimationFrame(() => {
      refitting = false;
      refit();
    });
  }

  function watchControls() {
    const desk = document.getElementById("desk");
    if (!desk) return;
    new MutationObserver(() => {
      if (touch) refitSoon();
    }).observe(desk, { subtree: true, attributes: true, attributeFilter: ["hidden", "disabled", "class"] });
  }

  // The first press of a finger makes this a touch screen, for a browser that did not say so.
  function onPointerDown(event) {
    if (touch || event.pointerType !== "touch") return;
    touch = true;
    document.documentElement.classList.add("touch");
    refitSoon();
  }

  // A press on the title bar (not on its close box) that moves carries the window or box with
  // it; a window keeps the place it is left at, for the next window to open there.
  function dragsBy(bar, holder) {
    if (!bar || bar.dataset.drags) return;
    bar.dataset.drags = "yes";
    bar.addEventListener("pointerdown", (event) => {
      if (event.button !== 0 || event.target.closest("button")) return;
      const start = { x: event.clientX, y: event.clientY };
      const from = holder.tagName === "DIALOG"
        ? { x: Number(holder.dataset.dx || 0), y: Number(holder.dataset.dy || 0) }
        : { x: holder.offsetLeft, y: holder.offsetTop };
      bar.setPointerCapture(event.pointerId);
      const move = (moved) => {
        const x = from.x + moved.clientX - start.x;
        const y = from.y + moved.clientY - start.y;
        if (holder.tagName === "DIALOG") {
          holder.dataset.dx = String(x);
          holder.dataset.dy = String(y);
          fitBox(holder);
        } else {
          at = { x, y };
          fitWindow(holder);
          at = { x: holder.offsetLeft, y: holder.offsetTop };
        }
      };
      const end = () => {
        bar.removeEventListener("pointermove", move);
        bar.removeEventListener("pointerup", end);
        bar.removeEventListener("pointercancel", end);
      };
      bar.addEventListener("pointermove", move);
      bar.addEventListener("pointerup", end);
      bar.addEventListener("pointercancel", end);
    });
  }

  window.addEventListener("resize", refit);
  window.addEventListener("pointerdown", onPointerDown, true);
  document.documentElement.classList.toggle("touch", touch);
  if (document.readyState === "loading")
    document.addEventListener("DOMContentLoaded", watchControls, { once: true });
  else watchControls();
  return { windowShown, boxShown, refit, takeZoomSteps, zoomEntries, touch: () => touch };
})();
