// What the page hands to a screen reader: the spoken names and groups that the engine reads from
// the game's table (screens/access.hpp), ARIA roles and states, the game's focus as the
// document's real focus, the news of every change in a polite live region, the menus as an
// ARIA menu bar that the keys open, and View > Readable Colours. zarnith.js calls it at a few
// points; nothing here changes the game.
"use strict";

window.ZarnithAccess = (() => {
  const READABLE = "zarnith.readableColours";
  // The menus' keys, as on the desktop: Alt and the menu's letter, F10 for the first menu.
  const MENU_LETTERS = { f: "File", v: "View", h: "Help" };
  // Menu items that a key chooses on the screens that have them: F1 and Ctrl+Q.
  const ITEM_KEYS = [
    { item: "htpm", matches: (event) => event.key === "F1" && !modified(event) },
    {
      item: "Exit",
      matches: (event) =>
        event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === "q",
    },
  ];

  // What zarnith.js hands over: { engine, focus(screen, view), shown(), dialogs(), notes(),
  // ended() }.
  let page = null;
  let region = null; // the live region
  let lastKey = -Infinity; // when the page last took a key itself
  let readable = false;
  const readableItems = [];

  function modified(event) {
    return event.ctrlKey || event.altKey || event.metaKey || event.shiftKey;
  }

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // ---- Names, roles and states ------------------------------------------------------------

  // The spoken name of a control: on a button and an option button its label, on a label and a
  // frame's caption a hidden text beside the caption that sighted players read, on a picture
  // its alternative text.
  function name(view, spoken) {
    if (!view.node || spoken === undefined || view.spoken === spoken) return;
    view.spoken = spoken;
    switch (view.decl.kind) {
      case "button":
      case "option":
        view.node.setAttribute("aria-label", spoken);
        break;
      case "image":
        view.node.alt = spoken;
        break;
      case "label": {
        let said = view.node.querySelector(".spoken");
        if (!said) said = view.node.appendChild(element("span", "spoken"));
        said.textContent = spoken;
        view.captionNode.setAttribute("aria-hidden", "true");
        break;
      }
      case "frame":
        view.node.setAttribute("aria-label", spoken);
        break;
    }
  }

  // Roles that zarnith.js leaves to this file: the window's title is its heading, a frame is a
  // group (a radio group when it holds only option buttons), the spells stand in their frame,
  // and the option buttons on a screen itself form a radio group of the screen's.
  function screenBuilt(screen) {
    const node = screen.node;
    const title = node.querySelector(".titlebar .window-title");
    title.id = `${screen.decl.name}.title`;
    title.setAttribute("role", "heading");
    title.setAttribute("aria-level", "2");
    node.setAttribute("role", "region");
    node.removeAttribute("aria-label");
    node.setAttribute("aria-labelledby", title.id);
    node.setAttribute("aria-description", screen.decl.purpose || "");
    const loose = [];
    for (const view of screen.controls) {
      if (!view.node) continue;
      name(view, view.decl.spoken);
      if (view.decl.readable) {
        view.node.classList.add("has-readable");
        view.node.style.setProperty("--readable", `rgb(${view.decl.readable.join(", ")})`);
        view.node.style.setProperty(
          "--readable-black",
          `rgb(${view.decl.readableOnBlack.join(", ")})`,
        );
      }
      if (view.decl.kind === "frame") {
        const held = screen.controls.filter((other) => other.decl.holder === view.index);
        const options = held.filter((other) => other.decl.kind === "option");
        const onlyOptions =
          options.length > 0 && options.length === held.filter((o) => o.node).length;
        view.node.setAttribute("role", onlyOptions ? "radiogroup" : "group");
        // A frame that holds labels beside its option buttons holds their radio group too.
        if (options.length > 0 && !onlyOptions)
          view.node.appendChild(radioGroup(view.decl.spoken, options));
        view.node.querySelector(".etch").setAttribute("aria-hidden", "true");
        view.node.querySelector(".frame-caption").setAttribute("aria-hidden", "true");
        // What the table places in the frame and the declarations beside it.
        const owned = held.filter((o) => o.node && o.decl.parent !== view.index);
        if (owned.length > 0)
          view.node.setAttribute("aria-owns", owned.map((o) => o.node.id).join(" "));
      }
      if (view.decl.kind === "option" && view.decl.holder < 0) loose.push(view);
      if (view.decl.kind === "option" || view.decl.kind === "button") view.node.tabIndex = -1;
    }
    if (loose.length > 0) screen.client.appendChild(radioGroup(loose[0].decl.group, loose));
    buildMenuBar(screen);
  }

  // A radio group that is never seen, named, which holds the option buttons for a screen
  // reader wherever they stand, in the order in which the arrow keys go through them.
  function radioGroup(label, options) {
    const group = element("div", "option-group");
    group.setAttribute("role", "radiogroup");
    group.setAttribute("aria-label", label);
    const inOrder = [...options].sort((a, b) => a.decl.focus - b.decl.focus);
    group.setAttribute("aria-owns", inOrder.map((view) => view.node.id).join(" "));
    return group;
  }

  function controlChanged(view, state) {
    if (!view.node) return;
    if (view.decl.kind === "option")
      view.node.setAttribute("aria-disabled", String(!state.enabled));
  }

  function screenChanged(screen, change) {
    for (const [index, spoken] of change.spoken || []) name(screen.controls[index], spoken);
  }

  // ---- The focus ---------------------------------------------------------------------------

  // The game's focused control is the document's focused element: one tab stop, the rest -1,
  // so that a screen reader follows every move of the game's focus.
  function focusMoved(screen) {
    holdDesk();
    for (const view of screen.controls) {
      if (view.node && view.node.tabIndex === 0) view.node.tabIndex = -1;
    }
    const focused = screen.controls[screen.focus];
    if (!focused || !focused.node) return;
    focused.node.tabIndex = 0;
    if (screen === page.shown() && page.dialogs().length === 0 && !menuOpen())
      focused.node.focus({ preventScroll: true });
  }

  // Whatever has the document's focus is the game's focus: a screen reader that moves the
  // focus itself (Orca's browse mode does, as its arrows go from control to control) moves the
  // game's, so that Enter and Space act on the control it just named. An option button is not
  // selected by that; Space and Enter choose it.
  function onFocusIn(event) {
    const screen = page.shown();
    if (!screen || page.ended() || page.dialogs().length > 0 || page.notes().length > 0) return;
    const view = screen.controls.find((one) => one.node === event.target);
    if (!view || (view.decl.kind !== "button" && view.decl.kind !== "option")) return;
    if (screen.controls[screen.focus] === view) return;
    page.focus(screen, view);
    // Refused (a battle's turn under way): the document's focus goes back to the game's.
    if (screen.controls[screen.focus] !== view) refocus();
  }

  function refocus() {
    const screen = page.shown();
    if (screen) focusMoved(screen);
  }

  // A box is a modal dialog named by its title and described by its text, with OK focused:
  // Orca says its title and text once, then OK, in Firefox and Chromium alike. (As an
  // alertdialog Chromium also fires an alert, and Orca says the box three times.)
  function dialogBuilt(dialog) {
    const serial = dialog.dataset.serial;
    const title = dialog.querySelector(".box-title .window-title");
    const text = dialog.querySelector(".box-text");
    title.id = `box-${serial}-title`;
    text.id = `box-${serial}-text`;
    dialog.setAttribute("role", "dialog");
    dialog.setAttribute("aria-labelledby", title.id);
    dialog.setAttribute("aria-describedby", text.id);
    const symbol = dialog.querySelector(".box-icon");
    if (symbol) symbol.setAttribute("aria-hidden", "true");
    const first = dialog.querySelector(".box-buttons button");
    if (first) first.autofocus = true;
  }

  // A box opens over the page without the browser's modal layer: Firefox hands a modal dialog
  // to the screen reader as a window of its own that never becomes active, and Orca then drops
  // its title and text and says only its button. The page behind the box is inert instead while
  // any box is open, so that no click, key or screen reader's move reaches it.
  // A shade just before it covers the page, as the modal backdrop did, and takes the clicks
  // beside the box as the box's.
  function showBox(dialog) {
    dialog.setAttribute("aria-modal", "true");
    const shade = element("div", "box-shade");
    shade.setAttribute("aria-hidden", "true");
    dialog.before(shade);
    dialog.show();
    holdDesk();
  }

  function holdDesk() {
    for (const shade of document.querySelectorAll(".box-shade")) {
      const box = shade.nextElementSibling;
      if (!box || !box.matches("dialog.box[open]")) shade.remove();
    }
    document.getElementById("desk").inert = document.querySelector("dialog.box[open]") !== null;
  }

  function boxesChanged() {
    holdDesk();
    const dialogs = page.dialogs();
    const top = dialogs[dialogs.length - 1];
    // News belongs to the moment it was told: a box empties the live region, so that no browser
    // reads it again around the box (Chromium does as the page behind the box turns inert and
    // back).
    if (top) region.textContent = "";
    if (top) {
      const first = top.querySelector(".box-buttons button.default, .box-buttons button");
      if (first && document.activeElement !== first) first.focus({ preventScroll: true });
    } else {
      refocus();
    }
  }

  // ---- News --------------------------------------------------------------------------------

  // The engine's news since it was last asked, into the live region: polite, so that it waits
  // for what the screen reader is saying. The region is emptied first, so that the same words
  // twice are spoken twice.
  function listen() {
    const news = JSON.parse(page.engine.UTF8ToString(page.engine._zarnith_news()));
    if (news.length > 0) say(news.join(". "));
  }

  // Words spoken politely: the engine's news, and the page's own (the hint's wait).
  function say(words) {
    region.textContent = "";
    requestAnimationFrame(() => {
      region.textContent = words;
    });
    region.dataset.told = words; // for the tests: the region's text once the frame has come
  }

  // ---- Keys --------------------------------------------------------------------------------

  // A click that the browser makes from a key the page took itself; a click with no pointer
  // that comes otherwise is a screen reader's press, which acts as a click.
  function isKeyClick(event) {
    return event.detail === 0 && performance.now() - lastKey < 500;
  }

  function keyTaken() {
    lastKey = performance.now();
  }

  function onKeyDown(event) {
    if (page.ended() || page.notes().length > 0) return;
    if (menuOpen()) return menuKey(event);
    if (page.dialogs().length > 0) return;
    if (event.key === "F10" && !modified(event)) return openMenu(menus()[0], event);
    const menu = menuOfLetter(event);
    if (menu) return openMenu(menu, event);
    for (const key of ITEM_KEYS) {
      if (!key.matches(event)) continue;
      const screen = page.shown();
      const item = screen && document.getElementById(`${screen.decl.name}.${key.item}`);
      if (!item || !item.choose) continue;
      swallow(event);
      if (!event.repeat) item.choose();
      return;
    }
  }

  function swallow(event) {
    event.preventDefault();
    event.stopImmediatePropagation();
    keyTaken();
  }

  // ---- The menu bar ------------------------------------------------------------------------

  // The menu that Alt and a letter opens, if any.
  function menuOfLetter(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey) return undefined;
    const title = MENU_LETTERS[event.key.toLowerCase()];
    return title ? menus().find((one) => one.title.dataset.menu === title) : undefined;
  }

  function menus() {
    const screen = page.shown();
    if (!screen) return [];
    return [...screen.node.querySelectorAll(".menubar > .menu")].map((holder) => ({
      holder,
      title: holder.querySelector(".menu-title"),
      list: holder.querySelector(".menu-list"),
    }));
  }

  function menuOpen() {
    return document.querySelector(".menu-list:not([hidden])") !== null;
  }

  function buildMenuBar(screen) {
    const bar = screen.node.querySelector(".menubar");
    if (!bar) return;
    bar.setAttribute("role", "menubar");
    bar.setAttribute("aria-label", "Menu bar");
    const holders = [...bar.querySelectorAll(":scope > .menu")];
    if (holders.length > 0) holders[0].after(buildViewMenu(screen));
    for (const holder of bar.querySelectorAll(":scope > .menu")) {
      holder.setAttribute("role", "none");
      const title = holder.querySelector(".menu-title");
      const list = holder.querySelector(".menu-list");
      title.setAttribute("role", "menuitem");
      title.setAttribute("aria-haspopup", "menu");
      title.setAttribute("aria-expanded", "false");
      title.dataset.menu = title.textContent;
      list.setAttribute("role", "menu");
      list.setAttribute("aria-label", title.textContent);
      for (const item of list.querySelectorAll(".menu-item")) {
        if (!item.getAttribute("role")) item.setAttribute("role", "menuitem");
        item.tabIndex = -1;
      }
      for (const separator of list.querySelectorAll(".menu-separator"))
        separator.setAttribute("role", "separator");
      new MutationObserver(() => {
        title.setAttribute("aria-expanded", String(!list.hidden));
        if (list.hidden && list.contains(document.activeElement)) refocus();
      }).observe(list, { attributes: true, attributeFilter: ["hidden"] });
    }
  }

  // View, with Readable Colours and Zoom's steps (layout.js), as the desktop has it beside the
  // game's first menu.
  function buildViewMenu(screen) {
    const holder = element("div", "menu");
    const title = holder.appendChild(element("button", "menu-title", "View"));
    title.id = `${screen.decl.name}.View`;
    title.type = "button";
    title.tabIndex = -1;
    const list = holder.appendChild(element("div", "menu-list"));
    list.hidden = true;
    title.addEventListener("click", (event) => {
      event.stopPropagation();
      const opening = list.hidden;
      for (const other of document.querySelectorAll(".menu-list")) other.hidden = true;
      list.hidden = !opening;
    });
    const item = list.appendChild(
      element("button", "menu-item readable-colours", "Readable Colours"),
    );
    item.type = "button";
    item.setAttribute("role", "menuitemcheckbox");
    item.setAttribute("aria-checked", String(readable));
    item.choose = () => {
      list.hidden = true;
      setReadable(!readable, true);
    };
    item.addEventListener("click", (event) => {
      event.stopPropagation();
      item.choose();
    });
    readableItems.push(item);
    for (const entry of ZarnithLayout.zoomEntries(screen.decl.name)) list.appendChild(entry);
    return holder;
  }

  function openMenu(menu, event) {
    if (!menu) return;
    swallow(event);
    for (const list of document.querySelectorAll(".menu-list")) list.hidden = true;
    menu.list.hidden = false;
    const first = items(menu)[0];
    (first || menu.title).focus({ preventScroll: true });
  }

  function items(menu) {
    return [...menu.list.querySelectorAll(".menu-item")].filter(
      (item) => !item.hidden && !item.disabled,
    );
  }

  function menuKey(event) {
    const all = menus();
    const at = all.findIndex((menu) => !menu.list.hidden);
    if (at < 0) return;
    const menu = all[at];
    const entries = items(menu);
    const here = entries.indexOf(document.activeElement);
    switch (event.key) {
      case "ArrowDown":
      case "ArrowUp": {
        swallow(event);
        const step = event.key === "ArrowDown" ? 1 : -1;
        const next = entries[(here + step + entries.length) % entries.length];
        if (next) next.focus({ preventScroll: true });
        return;
      }
      case "ArrowLeft":
      case "ArrowRight": {
        const step = event.key === "ArrowRight" ? 1 : -1;
        return openMenu(all[(at + step + all.length) % all.length], event);
      }
      case "Enter":
      case " ": {
        swallow(event);
        const item = entries[here];
        if (item && item.choose && !event.repeat) {
          menu.list.hidden = true;
          item.choose();
        }
        return;
      }
      case "Escape":
      case "F10":
        swallow(event);
        menu.list.hidden = true;
        refocus();
        return;
      case "Tab":
        swallow(event);
        return;
      default: {
        const other = menuOfLetter(event);
        if (other) openMenu(other, event);
      }
    }
  }

  // ---- Readable colours --------------------------------------------------------------------

  // Every caption in the colour that reads at 4.5:1 on what is behind it (the engine's colour
  // rule, handed over with the declarations), on the player's word or when the browser asks
  // for more contrast. The player's own choice is kept.
  function setReadable(on, chosen) {
    readable = on;
    document.documentElement.classList.toggle("readable", on);
    for (const item of readableItems) item.setAttribute("aria-checked", String(on));
    if (chosen) {
      try {
        window.localStorage.setItem(READABLE, on ? "1" : "0");
      } catch {
        // Not kept: the choice holds for this page only.
      }
    }
  }

  function initialReadable() {
    let kept = null;
    try {
      kept = window.localStorage.getItem(READABLE);
    } catch {
      kept = null;
    }
    if (kept !== null) return kept === "1";
    return window.matchMedia("(prefers-contrast: more)").matches;
  }

  // ---- The browser's minimum font size ------------------------------------------------------

  // A browser set to a minimum font size above the game's smallest would draw some captions
  // larger than their fixed boxes; the windows are laid out larger instead, every place, size
  // and font by the ratio of that minimum to the smallest font, so that every caption keeps
  // its place and no two overlap. `declared` are the engine's declarations of the screens.
  function fitMinimumFont(declared) {
    const probe = document.body.appendChild(element("span", "", "x"));
    probe.style.fontSize = "1px";
    const least = parseFloat(getComputedStyle(probe).fontSize);
    probe.remove();
    let smallest = Infinity;
    for (const screen of declared) {
      for (const control of screen.controls) {
        if (control.kind !== "timer" && control.kind !== "menu" && control.kind !== "menuItem")
          smallest = Math.min(smallest, (control.look.font.points * 96) / 72);
      }
    }
    const factor = least > smallest ? least / smallest : 1;
    document.documentElement.style.setProperty("--font-zoom", String(factor));
    return factor;
  }

  // A length of the windows' layout, drawn larger by the factor above.
  function length(value, unit = "px") {
    return `calc(${value}${unit} * var(--font-zoom, 1))`;
  }

  // ---- Start -------------------------------------------------------------------------------

  function start(given) {
    page = given;
    region = document.body.appendChild(element("div", "live-region"));
    region.id = "news";
    region.setAttribute("role", "status");
    region.setAttribute("aria-live", "polite");
    region.setAttribute("aria-atomic", "true");
    setReadable(initialReadable(), false);
    window.matchMedia("(prefers-contrast: more)").addEventListener("change", (query) => {
      let kept = null;
      try {
        kept = window.localStorage.getItem(READABLE);
      } catch {
        kept = null;
      }
      if (kept === null) setReadable(query.matches, false);
    });
    window.addEventListener("keydown", onKeyDown, true);
    document.addEventListener("focusin", onFocusIn);
    // Every box that closes, however it closes, may free the page.
    new MutationObserver(holdDesk).observe(document.body, {
      childList: true,
      subtree: true,
      attributes: true,
      attributeFilter: ["open"],
    });
  }

  return {
    start,
    fitMinimumFont,
    length,
    screenBuilt,
    controlChanged,
    screenChanged,
    focusMoved,
    refocus,
    dialogBuilt,
    showBox,
    boxesChanged,
    say,
    listen,
    isKeyClick,
    keyTaken,
    readable: () => readable,
  };
})();
