// Zarnith in a web browser: where the windows and boxes lie on the page. A window opens at the
// place where the one before it was (the first at its declared place), kept on the screen, as
// the desktop does; one that is larger than the page is scaled down to fit, in proportion, and a
// box likewise. A window or a box moves with its title bar, by mouse or finger. Nothing here
// knows the game: zarnith.js says when a window appears, with its declared place in pixels.
"use strict";

const ZarnithLayout = (() => {
  const BOX_MARGIN = 8; // pixels kept between a box and the edge of the page
  let at = null; // where the window on show was placed or moved to, {x, y}

  function room() {
    const page = document.documentElement;
    return { width: page.clientWidth, height: page.clientHeight };
  }

  function clamp(value, low, high) {
    return Math.max(low, Math.min(value, high));
  }

  // How much a node of its own size must shrink to fit in the room, keeping its proportions.
  function scaleToFit(node, width, height) {
    return Math.min(1, width / node.offsetWidth, height / node.offsetHeight);
  }

  // Places a window, scaled to fit, at the place asked for or as near it as it stays on show.
  function fitWindow(node) {
    const { width, height } = room();
    const scale = scaleToFit(node, width, height);
    const left = clamp(at.x, 0, width - node.offsetWidth * scale);
    const top = clamp(at.y, 0, height - node.offsetHeight * scale);
    node.style.left = `${Math.floor(left)}px`;
    node.style.top = `${Math.floor(top)}px`;
    node.style.transform = scale < 1 ? `scale(${scale})` : "";
    node.dataset.scale = String(scale);
  }

  // A box stays where the browser centres it, moved by as much as it was dragged, and scaled
  // to fit within a margin of the page.
  function fitBox(dialog) {
    const { width, height } = room();
    const scale = scaleToFit(dialog, width - 2 * BOX_MARGIN, height - 2 * BOX_MARGIN);
    const shownWidth = dialog.offsetWidth * scale;
    const shownHeight = dialog.offsetHeight * scale;
    const reach = (length, shown) => Math.max(0, (length - shown) / 2 - BOX_MARGIN);
    const dx = clamp(Number(dialog.dataset.dx || 0), -reach(width, shownWidth),
      reach(width, shownWidth));
    const dy = clamp(Number(dialog.dataset.dy || 0), -reach(height, shownHeight),
      reach(height, shownHeight));
    dialog.dataset.dx = String(dx);
    dialog.dataset.dy = String(dy);
    dialog.style.transform = `translate(${dx}px, ${dy}px)` + (scale < 1 ? ` scale(${scale})` : "");
    dialog.dataset.scale = String(scale);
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
  return { windowShown, boxShown, refit };
})();
