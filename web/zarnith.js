// Zarnith in a web browser: the page draws the nine screens from the engine's own control
// declarations, sends the player's clicks and keys to the engine, runs its clock, and redraws
// only what the engine reports as changed. Every rule of the game lives in the engine.
"use strict";

(() => {
  // The numbers the page takes from the engine (zarnith_numbers): twips to a pixel, the
  // number of each key that a screen answers, by the engine's name for it, and View > Zoom's
  // steps.
  const fromEngine = { twipsPerPixel: 0, keys: {}, zoomSteps: [] };
  // The engine's timers tick once a millisecond; a frame runs the rounds it owes, but spends at
  // most this long on them so that the page stays responsive.
  const FRAME_BUDGET_MS = 4;
  const MOST_ROUNDS_PER_FRAME = 250;
  // The longest a hint waits for the clock to stop, since it is worked out on a run at rest.
  const HINT_WAIT_MS = 5000;

  // The browser's keys that reach a screen, by the engine's names for them.
  const BROWSER_KEYS = {
    ArrowLeft: "Left",
    ArrowRight: "Right",
    ArrowUp: "Up",
    ArrowDown: "Down",
    " ": "Space",
    Enter: "Enter",
  };
  const ICON_SYMBOL = { error: "\u00d7", warning: "!", information: "i", question: "?" };

  // Saved games are the engine's session's: it keeps them through web/storage.js in the
  // browser's localStorage and asks its questions in the page's boxes. The page's own entries in
  // the game's menus, as the desktop adds them: they belong to the view, and the game's screens
  // keep their controls. An entry with no `before` goes last, after a separator.
  const VIEW_ENTRIES = {
    "sel.File": {
      before: "Exit",
      entries: [
        { name: "saveGame", caption: "Save Game...", key: "s", act: () => saveGame() },
        { name: "openGame", caption: "Open Game...", key: "o", act: () => openGame() },
      ],
    },
    // Help > Hint (F2): the solver's next step, in a box of the page's own; and the recording.
    "sel.hel": {
      entries: [
        { name: "hint", caption: "Hint", act: () => showHint() },
        {
          name: "saveRecording",
          caption: "Save a Recording of This Game...",
          act: () => saveRecording(),
        },
      ],
    },
  };
  // The classes of the answers that the desktop gives the toolkit's own buttons.
  const ANSWER_CLASS = { OK: "box-ok", Yes: "box-answer box-yes", No: "box-answer box-no" };

  // What a screen reader is handed (web/access.js): names, roles, the real focus and the news.
  const access = window.ZarnithAccess;

  let engine = null; // the Emscripten module
  let screens = []; // one view per declared screen, by screen number
  let revision = 0; // the engine revision that the page shows
  let dialogs = []; // the open boxes' dialogs, innermost last
  let stacking = 0; // grows each time a window comes to the front
  let ended = false;
  let notes = []; // the boxes of the session's questions, innermost last
  let asked = 0; // the serial of the session's question on show
  let picker = null; // the file input of Open Game
  const clock = { running: false, last: 0 };
  // Figures for the tests and for anyone curious: see window.zarnith.
  // loadMs: from the start of the navigation to the greeting on show; busyMs: time spent in
  // frames that ran rounds.
  // restoreMs: how long the last saved game loaded took to read and draw.
  const stats = { rounds: 0, frames: 0, busyMs: 0, loadMs: 0, restoreMs: 0 };
  // guarded: the clicks that the guard kept from a screen or box that appeared under them.
  stats.guarded = 0;
  // hintMs: how long the last hint took, with the loading of the hint's module the first time.
  stats.hintMs = 0;

  // ---- The engine --------------------------------------------------------------------------

  function text(pointer) {
    return engine.UTF8ToString(pointer);
  }

  function declarations() {
    return JSON.parse(text(engine._zarnith_declarations()));
  }

  function changesSince(since) {
    return JSON.parse(text(engine._zarnith_changes(since)));
  }

  // Every input reaches the engine through here: the page then shows its effect at once and
  // starts the clock, since the input may have started a timer.
  function send(call) {
    if (ended) return;
    guard(() => {
      call();
      afterEngine();
    });
    wake();
  }

  // After every call into the engine: a run that the session replaced is drawn whole, its
  // questions are shown, and Another File... opens the file picker.
  function afterEngine() {
    const news = engine._zarnith_after_call();
    if (news & 1) {
      const start = performance.now();
      redrawAll();
      stats.restoreMs = performance.now() - start;
    } else {
      sync();
    }
    if (news & 2) picker.click();
    showQuestion();
  }

  // A throw inside the engine is a fault of the game: the page says so and stops, rather than
  // go on drawing a run in a state it cannot trust.
  function guard(work) {
    try {
      work();
    } catch (error) {
      fault(error);
    }
  }

  function fault(error) {
    ended = true;
    for (const dialog of [...dialogs, ...notes]) dialog.close();
    const status = document.getElementById("ended");
    status.querySelector("p").textContent = `The game stopped on a fault: ${error}`;
    status.hidden = false;
    console.error("Zarnith stopped on a fault", error);
  }

  // ---- Building the windows ----------------------------------------------------------------

  function pixels(twips) {
    return Math.round(twips / fromEngine.twipsPerPixel);
  }

  function element(tag, className, textContent) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (textContent !== undefined) node.textContent = textContent;
    return node;
  }

  function place(node, [left, top, width, height]) {
    node.style.left = access.length(pixels(left));
    node.style.top = access.length(pixels(top));
    node.style.width = access.length(pixels(width));
    node.style.height = access.length(pixels(height));
  }

  function paint(colour) {
    switch (colour.kind) {
      case "fixed":
        return `rgb(${colour.rgb.join(", ")})`;
      case "menuText":
        return "var(--window-text)";
      case "highlight":
        return "var(--highlight)";
      default:
        return "";
    }
  }

  // Colours go through custom properties so that a disabled control can still grey its text.
  function applyLook(node, look) {
    const textColour = paint(look.text);
    const backColour = paint(look.back);
    if (textColour) node.style.setProperty("--text", textColour);
    if (backColour) node.style.setProperty("--back", backColour);
    const font = look.font;
    node.style.fontFamily = `"${font.face}", "Liberation Sans", Arial, sans-serif`;
    node.style.fontSize = access.length(font.points, "pt");
    node.style.lineHeight = access.length(lineSpacing(font.points));
    if (font.bold) node.style.fontWeight = "bold";
    if (font.italic) node.style.fontStyle = "italic";
    if (look.border) node.classList.add("sunken");
  }

  const builders = {
    label(view) {
      const node = element("div", "control label");
      view.captionNode = node.appendChild(element("span", "caption"));
      return node;
    },
    button(view) {
      const node = element("button", "control button");
      node.type = "button";
      node.tabIndex = -1;
      view.captionNode = node.appendChild(element("span", "caption"));
      node.addEventListener("click", (event) => pressButton(view, event));
      return node;
    },
    option(view) {
      const node = element("div", "control option");
      node.setAttribute("role", "radio");
      node.appendChild(element("span", "mark"));
      view.captionNode = node.appendChild(element("span", "caption"));
      node.addEventListener("click", (event) => pressOption(view, event));
      return node;
    },
    frame(view) {
      const node = element("div", "control frame");
      node.appendChild(element("div", "etch"));
      view.captionNode = node.appendChild(element("span", "frame-caption"));
      return node;
    },
    image(view) {
      const node = element("img", "control image");
      node.alt = "";
      node.draggable = false;
      const picture = view.decl.look.picture;
      if (picture) node.src = zarnithFile(`art/${picture}.svg`);
      return node;
    },
  };

  function buildControl(screen, decl, index) {
    const view = { screen, decl, index, captionNode: null, state: {} };
    const build = builders[decl.kind];
    if (!build) return view; // timers, menus and menu items draw elsewhere or not at all
    view.node = build(view);
    view.node.id = `${screen.decl.name}.${decl.name}`;
    place(view.node, decl.place);
    applyLook(view.node, decl.look);
    if (decl.kind === "label") fitOneLine(view);
    return view;
  }

  function buildTitleBar(screen) {
    const bar = element("div", "titlebar");
    const icon = bar.appendChild(element("img", "window-icon"));
    // A screen with an icon of its own shows the battle's; the others the game's.
    icon.src = zarnithFile(screen.decl.ownIcon ? "art/battle-icon.svg" : "art/zarnith.svg");
    icon.alt = "";
    bar.appendChild(element("span", "window-title", screen.decl.caption));
    const close = bar.appendChild(element("button", "window-close", "\u00d7"));
    close.type = "button";
    close.tabIndex = -1;
    close.title = "Close";
    close.setAttribute("aria-label", "Close");
    close.addEventListener("click", (event) => {
      if (isKeyboardClick(event)) return;
      send(() => engine._zarnith_close(screen.id));
    });
    return bar;
  }

  // The menu bar: each menu opens a list of its items; choosing an item is a click on it.
  function buildMenuBar(screen) {
    const menus = screen.controls.filter((view) => view.decl.kind === "menu");
    if (menus.length === 0) return null;
    const bar = element("nav", "menubar");
    for (const menu of menus) bar.appendChild(buildMenu(screen, menu));
    return bar;
  }

  function buildMenu(screen, menu) {
    const holder = element("div", "menu");
    const title = holder.appendChild(element("button", "menu-title", menu.decl.caption));
    title.type = "button";
    title.tabIndex = -1;
    title.id = `${screen.decl.name}.${menu.decl.name}`;
    const list = holder.appendChild(element("div", "menu-list"));
    list.hidden = true;
    title.addEventListener("click", (event) => {
      event.stopPropagation();
      const opening = list.hidden;
      closeMenus();
      list.hidden = !opening;
    });
    const added = VIEW_ENTRIES[title.id];
    for (const item of screen.controls) {
      if (item.decl.kind !== "menuItem" || item.decl.parent !== menu.index) continue;
      if (added && item.decl.name === added.before) {
        for (const entry of added.entries) list.appendChild(buildViewEntry(screen, entry));
        list.appendChild(element("div", "menu-separator"));
      }
      list.appendChild(buildMenuItem(screen, item));
    }
    if (added && !added.before) {
      list.appendChild(element("div", "menu-separator"));
      for (const entry of added.entries) list.appendChild(buildViewEntry(screen, entry));
    }
    menu.node = holder;
    return holder;
  }

  function buildMenuItem(screen, item) {
    const node = element("button", "menu-item", item.decl.caption);
    node.type = "button";
    node.tabIndex = -1;
    node.id = `${screen.decl.name}.${item.decl.name}`;
    node.choose = () => send(() => engine._zarnith_click(screen.id, item.index));
    node.addEventListener("click", (event) => {
      closeMenus();
      if (isKeyboardClick(event)) return;
      node.choose();
    });
    item.node = node;
    item.captionNode = node;
    return node;
  }

  function buildViewEntry(screen, entry) {
    const node = element("button", "menu-item", entry.caption);
    node.type = "button";
    node.tabIndex = -1;
    node.id = `${screen.decl.name}.${entry.name}`;
    node.choose = () => {
      if (!ended) entry.act();
    };
    node.addEventListener("click", (event) => {
      closeMenus();
      if (isKeyboardClick(event)) return;
      node.choose();
    });
    return node;
  }

  function closeMenus() {
    for (const list of document.querySelectorAll(".menu-list")) list.hidden = true;
  }

  function buildScreen(decl, id) {
    const screen = { id, decl, controls: [], shown: false, focus: -1, stack: 0 };
    const node = element("section", "window");
    node.id = decl.name;
    node.hidden = true;
    node.setAttribute("aria-label", decl.caption);
    node.appendChild(buildTitleBar(screen));
    screen.controls = decl.controls.map((control, index) => buildControl(screen, control, index));
    const menuBar = buildMenuBar(screen);
    if (menuBar) node.appendChild(menuBar);
    const client = node.appendChild(element("div", "client"));
    client.style.width = access.length(pixels(decl.client[2]));
    client.style.height = access.length(pixels(decl.client[3]));
    screen.node = node;
    screen.client = client;
    placeControls(screen);
    for (const view of screen.controls) applyControl(view, view.decl);
    access.screenBuilt(screen);
    return screen;
  }

  // Frames first, so that the controls placed over a frame's area draw on top of it; a control
  // that a frame holds sits inside the frame, placed relative to it.
  function placeControls(screen) {
    const drawn = screen.controls.filter((view) => view.node && builders[view.decl.kind]);
    const frames = drawn.filter((view) => view.decl.kind === "frame");
    const others = drawn.filter((view) => view.decl.kind !== "frame");
    for (const view of [...frames, ...others]) {
      const holder = screen.controls[view.decl.parent];
      const parent = holder && holder.decl.kind === "frame" ? holder.node : screen.client;
      parent.appendChild(view.node);
    }
  }

  // ---- Showing the engine's state ----------------------------------------------------------

  function applyControl(view, state) {
    if (!view.node) return;
    if (state.caption !== view.state.caption) setCaption(view, state.caption);
    view.node.hidden = !state.visible;
    view.node.classList.toggle("disabled", !state.enabled);
    if (view.node.tagName === "BUTTON") view.node.disabled = !state.enabled;
    view.node.classList.toggle("selected", Boolean(state.selected));
    if (view.decl.kind === "option")
      view.node.setAttribute("aria-checked", String(Boolean(state.selected)));
    access.controlChanged(view, state);
    view.state = { ...state };
  }

  function setCaption(view, caption) {
    if (view.captionNode) view.captionNode.textContent = caption;
  }

  // The line spacing of the stand-in face, Liberation Sans, as the desktop measures it: ascent,
  // descent and leading, each rounded to whole pixels.
  function lineSpacing(points) {
    const size = (points * 96) / 72;
    return Math.round(size * 0.905) + Math.round(size * 0.212) + Math.round(size * 0.033);
  }

  // A label too low for two lines grows to the right to hold its whole caption on one line, as
  // the desktop's does; a taller one wraps within its width.
  function fitOneLine(view) {
    const node = view.node;
    const border = view.decl.look.border ? 2 : 0;
    const height = pixels(view.decl.place[3]) - border;
    const oneLine = height < 2 * lineSpacing(view.decl.look.font.points);
    const width = access.length(pixels(view.decl.place[2]));
    node.classList.toggle("one-line", oneLine);
    node.style.width = oneLine ? "max-content" : width;
    node.style.minWidth = oneLine ? width : "";
  }

  function applyScreen(change) {
    const screen = screens[change.id];
    for (const [index, caption, enabled, visible, selected] of change.controls)
      applyControl(screen.controls[index], { caption, enabled, visible, selected });
    access.screenChanged(screen, change);
    screen.client.classList.toggle("black", change.black);
    if (change.visible !== screen.shown) showScreen(screen, change.visible);
    if (change.focus !== screen.focus) moveFocus(screen, change.focus);
  }

  function showScreen(screen, shown) {
    screen.shown = shown;
    screen.node.hidden = !shown;
    if (!shown) return;
    appeared(screen.node);
    ZarnithLayout.windowShown(screen.node, screen.decl.client.slice(0, 2).map(pixels));
    document.title = `${screen.decl.caption} \u2013 Zarnith`;
    screen.stack = ++stacking;
    screen.node.style.zIndex = String(screen.stack);
    closeMenus();
    access.focusMoved(screen);
  }

  function moveFocus(screen, index) {
    const before = screen.controls[screen.focus];
    if (before && before.node) before.node.classList.remove("focused");
    screen.focus = index;
    const after = screen.controls[index];
    if (after && after.node) after.node.classList.add("focused");
    access.focusMoved(screen);
  }

  function shownScreen() {
    let top = null;
    for (const screen of screens) {
      if (screen.shown && (!top || screen.stack > top.stack)) top = screen;
    }
    return top;
  }

  // ---- Message boxes -----------------------------------------------------------------------

  function buildDialog(box) {
    const dialog = element("dialog", `box icon-${box.icon}`);
    dialog.dataset.serial = String(box.serial);
    const title = dialog.appendChild(element("div", "box-title"));
    const icon = title.appendChild(element("img", "window-icon"));
    icon.src = zarnithFile("art/zarnith.svg");
    icon.alt = "";
    title.appendChild(element("span", "window-title", box.title));
    const body = dialog.appendChild(element("div", "box-body"));
    const symbol = ICON_SYMBOL[box.icon];
    if (symbol) body.appendChild(element("span", "box-icon", symbol));
    body.appendChild(element("p", "box-text", box.text));
    const buttons = dialog.appendChild(element("div", "box-buttons"));
    const ok = buttons.appendChild(element("button", "box-ok", "OK"));
    ok.type = "button";
    ok.addEventListener("click", (event) => {
      // Enter, Space and Escape answer the box in the key handler already.
      if (isKeyboardClick(event)) return;
      if (dialogs[dialogs.length - 1] === dialog) send(() => engine._zarnith_dismiss());
    });
    // Escape answers the box, as on the desktop, rather than closing the dialog behind the
    // engine's back.
    dialog.addEventListener("cancel", (event) => event.preventDefault());
    access.dialogBuilt(dialog);
    return dialog;
  }

  // Boxes are a stack: those gone are closed, the new ones open on top, innermost last.
  function applyBoxes(boxes) {
    const serials = boxes.map((box) => String(box.serial));
    const kept = dialogs.filter((dialog) => serials.includes(dialog.dataset.serial));
    for (const dialog of dialogs) {
      if (!kept.includes(dialog)) {
        dialog.close();
        dialog.remove();
      }
    }
    dialogs = kept;
    for (const box of boxes) {
      if (kept.some((dialog) => dialog.dataset.serial === String(box.serial))) continue;
      const dialog = document.body.appendChild(buildDialog(box));
      closeMenus();
      access.showBox(dialog);
      appeared(dialog);
      ZarnithLayout.boxShown(dialog);
      dialogs.push(dialog);
    }
    access.boxesChanged();
  }

  function sync() {
    const now = engine._zarnith_revision();
    if (now === revision) return;
    const changes = changesSince(revision);
    revision = changes.revision;
    for (const change of changes.screens) applyScreen(change);
    applyBoxes(changes.boxes);
    if (changes.ended) endRun(changes.ending);
    access.listen();
  }

  // A run that replaced the one on show: every window goes back to its declarations, with no box
  // open, and then shows the whole state of the new run.
  function redrawAll() {
    for (const dialog of dialogs) {
      dialog.close();
      dialog.remove();
    }
    dialogs = [];
    closeMenus();
    for (const screen of screens) {
      for (const view of screen.controls) applyControl(view, view.decl);
      screen.client.classList.remove("black");
      if (screen.shown) showScreen(screen, false);
      moveFocus(screen, -1);
    }
    const changes = changesSince(-1);
    revision = changes.revision;
    for (const change of changes.screens) applyScreen(change);
    applyBoxes(changes.boxes);
    if (changes.ended) endRun(changes.ending);
  }

  // The end of the run, in the session's words (the game's end, or a take-over by another
  // tab), with the focus on Play again.
  function endRun(ending) {
    ended = true;
    for (const screen of screens) screen.node.hidden = true;
    const status = document.getElementById("ended");
    if (ending) status.querySelector("p").textContent = ending;
    status.hidden = false;
    document.getElementById("again").focus();
  }

  // ---- Input -------------------------------------------------------------------------------

  // A click that the browser makes from a key press: the key handler has sent the key itself.
  function isKeyboardClick(event) {
    return access.isKeyClick(event);
  }

  // Windows and boxes note when they appeared, for the guard below (and for the tests).
  function appeared(node) {
    node.dataset.appearedAt = String(performance.now());
  }

  function appearedAt(node) {
    // The shade around a box is the box's (web/access.js).
    const shade = node.closest(".box-shade");
    const holder = shade ? shade.nextElementSibling : node.closest(".window, dialog");
    return holder ? Number(holder.dataset.appearedAt || 0) : 0;
  }

  // Whether a click reached a screen or box that appeared under it (see presses.js).
  function guarded(event) {
    return ZarnithPresses.keeps(event, appearedAt(event.target));
  }

  function pressButton(view, event) {
    if (isKeyboardClick(event)) return;
    send(() => engine._zarnith_click(view.screen.id, view.index));
  }

  // Like the desktop, the game takes the first click of a double click as a click and the
  // second as the double click (a double tap too); a third click is a click again.
  function pressOption(view, event) {
    if (isKeyboardClick(event)) return;
    if (ZarnithPresses.count(event) % 2 === 0)
      send(() => engine._zarnith_second_click(view.screen.id, view.index));
    else send(() => engine._zarnith_click(view.screen.id, view.index));
  }

  function onPressDown(event) {
    ZarnithPresses.down(event);
  }

  // A click must not move the browser's focus (nor select text): the engine keeps the game's
  // focus, and the keys go to it whatever the browser has focused.
  function onMouseDown(event) {
    if (event.target.closest && event.target.closest(".window")) event.preventDefault();
  }

  // A click outside an open menu only closes it, as on the desktop; a click on a screen or box
  // that has just appeared goes nowhere.
  function onClickCapture(event) {
    const target = event.target.closest ? event.target : document.body;
    if (menuOpen() && !target.closest(".menu")) {
      closeMenus();
      swallow(event);
      return;
    }
    if (target.closest(".window, dialog, .box-shade") && !isKeyboardClick(event) && guarded(event)) {
      swallow(event);
      if (event.type === "click") stats.guarded += 1;
    }
  }

  function menuOpen() {
    return document.querySelector(".menu-list:not([hidden])") !== null;
  }

  function swallow(event) {
    event.stopPropagation();
    event.preventDefault();
  }

  function engineKey(event) {
    if (event.key === "Tab") return fromEngine.keys[event.shiftKey ? "Backtab" : "Tab"];
    return fromEngine.keys[BROWSER_KEYS[event.key]];
  }

  function onKeyDown(event) {
    if (ended) return;
    access.keyTaken();
    if (notes.length > 0) return noteKey(event);
    if (event.key === "F2" && !event.repeat) {
      event.preventDefault();
      closeMenus();
      return showHint();
    }
    // The state key: the browsers' own F3 (find again) gives way to it.
    if (event.key === "F3" && !modified(event)) {
      event.preventDefault();
      if (!event.repeat) sayWhereabouts();
      return;
    }
    if (event.ctrlKey && !event.altKey && !event.metaKey) return shortcut(event);
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (dialogs.length > 0) return boxKey(event);
    if (event.key === "Escape") return closeMenus();
    const key = engineKey(event);
    const screen = shownScreen();
    if (key === undefined || !screen) return;
    event.preventDefault();
    closeMenus();
    send(() => engine._zarnith_key(screen.id, key));
  }

  // Enter (and Space, or Escape, as on the desktop) answers the innermost box; a key held down
  // answers one box, not every box that follows it.
  function boxKey(event) {
    if (!["Enter", " ", "Escape", "Tab"].includes(event.key)) return;
    event.preventDefault();
    if (event.key === "Tab" || event.repeat) return;
    send(() => engine._zarnith_dismiss());
  }

  // Ctrl+S and Ctrl+O save and open a game on the screens whose menus have those entries.
  function shortcut(event) {
    const screen = shownScreen();
    if (!screen || dialogs.length > 0 || event.repeat) return;
    for (const [menu, added] of Object.entries(VIEW_ENTRIES)) {
      if (!menu.startsWith(`${screen.decl.name}.`)) continue;
      const entry = added.entries.find((one) => one.key === event.key.toLowerCase());
      if (!entry) continue;
      event.preventDefault();
      closeMenus();
      entry.act();
      return;
    }
  }

  // Where the player is, said in the live region and shown nowhere.
  function sayWhereabouts() {
    guard(() => {
      const words = text(engine._zarnith_whereabouts());
      if (words) access.say(words);
    });
  }

  function modified(event) {
    return event.ctrlKey || event.altKey || event.metaKey || event.shiftKey;
  }

  // ---- The page's own boxes ----------------------------------------------------------------

  // Help > Hint: the solver's next step, in a box with one OK button. The solver is a module of
  // its own (hint.js, hint.wasm), loaded the first time: it gets the run's saved game, once the
  // clock has stopped (a few seconds at most), and works the hint out in a run restored from it.
  let hinter = null;
  function loadHinter() {
    hinter ??= new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = zarnithFile("hint.js");
      script.onload = () => createZarnithHint({ locateFile: zarnithFile }).then(resolve, reject);
      script.onerror = () => reject(new Error("hint.js could not be loaded"));
      document.head.append(script);
    }).catch((error) => {
      hinter = null;
      throw error;
    });
    return hinter;
  }

  async function showHint() {
    if (!engine) return;
    access.say("Working out a hint...");
    const started = performance.now();
    while (clock.running && performance.now() - started < HINT_WAIT_MS)
      await new Promise((resolve) => setTimeout(resolve, 10));
    const state = JSON.parse(text(engine._zarnith_hint_state()));
    let hint = `No hint now: ${state.problem}.`;
    if (state.text) {
      try {
        const module = await loadHinter();
        const bytes = new TextEncoder().encode(state.text);
        const place = module._zarnith_hint_incoming(bytes.length);
        if (!place) throw new Error("the saved game is too large");
        module.writeArrayToMemory(bytes, place);
        hint = module.UTF8ToString(module._zarnith_hint());
      } catch (error) {
        hint = `No hint now: ${error.message}.`;
      }
    }
    stats.hintMs = performance.now() - started;
    note({ serial: "hint", kind: "information", text: hint, answers: ["OK"] });
  }

  // The box of a session's question, with the game's title, as the desktop shows it: one
  // button an answer (a long list of them one under another); Enter and Space press the focused
  // one (first the default), Escape the last. It resolves to the index of the button pressed.
  function note(question, preferred = 0) {
    return new Promise((resolve) => {
      const dialog = buildDialog({
        serial: `question-${question.serial}`,
        icon: question.kind,
        title: text(engine._zarnith_title()),
        text: question.text,
      });
      const answers = question.answers.map((label) => [label, ANSWER_CLASS[label] || "box-answer"]);
      const holder = dialog.querySelector(".box-buttons");
      holder.replaceChildren();
      if (answers.length > 3) holder.classList.add("box-list");
      dialog.answer = (button) => {
        notes = notes.filter((one) => one !== dialog);
        dialog.close();
        dialog.remove();
        resolve(dialog.buttons.indexOf(button));
      };
      dialog.buttons = answers.map(([label, className], index) => {
        const button = holder.appendChild(element("button", className, label));
        button.type = "button";
        if (index === preferred) button.classList.add("default");
        button.addEventListener("click", (event) => {
          if (isKeyboardClick(event)) return;
          if (notes[notes.length - 1] === dialog) dialog.answer(button);
        });
        return button;
      });
      dialog.chosen = preferred;
      dialog.buttons[preferred].classList.add("focused");
      document.body.appendChild(dialog);
      closeMenus();
      access.showBox(dialog);
      appeared(dialog);
      ZarnithLayout.boxShown(dialog);
      notes.push(dialog);
    });
  }

  function noteKey(event) {
    const dialog = notes[notes.length - 1];
    if (!["Enter", " ", "Escape", "Tab", "ArrowLeft", "ArrowRight"].includes(event.key)) return;
    event.preventDefault();
    if (event.repeat) return;
    const buttons = dialog.buttons;
    if (event.key === "Escape") return dialog.answer(buttons[buttons.length - 1]);
    if (event.key === "Enter" || event.key === " ") return dialog.answer(buttons[dialog.chosen]);
    const step = event.key === "ArrowLeft" || (event.key === "Tab" && event.shiftKey) ? -1 : 1;
    buttons[dialog.chosen].classList.remove("focused");
    dialog.chosen = (dialog.chosen + step + buttons.length) % buttons.length;
    buttons[dialog.chosen].classList.add("focused");
  }

  // ---- Saved games ---------------------------------------------------------------------------

  // The session's innermost question, once: its answer goes back to the engine, which may ask
  // another or replace the run.
  function showQuestion() {
    const serial = engine._zarnith_question_serial();
    if (serial === asked) return;
    asked = serial;
    for (const dialog of notes) {
      dialog.close();
      dialog.remove();
    }
    notes = [];
    if (!serial) return;
    note(JSON.parse(text(engine._zarnith_question()))).then((choice) => {
      if (asked === serial) asked = 0;
      send(() => engine._zarnith_answer(serial, choice));
    });
  }

  // Save Game...: the browser downloads the game, and the session says under which name.
  function saveGame() {
    send(() => engine._zarnith_save_game());
  }

  // Help > Save a Recording of This Game...: the game so far as a console script, downloaded.
  function saveRecording() {
    guard(() => engine._zarnith_save_recording());
  }

  // Open Game...: the session lists the games kept in this browser beside Another File..., which
  // opens the file picker; a file that cannot be read leaves the game as it was.
  function buildPicker() {
    picker = document.body.appendChild(element("input", "file-picker"));
    picker.type = "file";
    picker.accept = ".zsave";
    picker.tabIndex = -1;
    // Another File... opens it; it is never a control of its own to a screen reader.
    picker.setAttribute("aria-hidden", "true");
    picker.addEventListener("change", () => {
      const file = picker.files[0];
      picker.value = "";
      if (file) openFile(file);
    });
  }

  function openGame() {
    send(() => engine._zarnith_choose_game());
  }

  async function openFile(file) {
    let problem = text(engine._zarnith_size_problem(file.size));
    let bytes = null;
    if (!problem) {
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (failure) {
        problem = String((failure && failure.message) || failure);
      }
    }
    if (ended) return;
    send(() => {
      if (bytes) engine.writeArrayToMemory(bytes, engine._zarnith_incoming(bytes.length));
      engine.ccall("zarnith_open", null, ["string", "string"], [file.name, problem]);
    });
  }

  // A page hidden or closed keeps the game as it rests.
  function keepOnLeaving() {
    if (!ended && engine) guard(() => engine._zarnith_keep());
  }

  // ---- The clock ---------------------------------------------------------------------------

  // Rounds run while a round changes something; once one changes nothing the clock stops until
  // the next input, so an idle page costs nothing.
  function wake() {
    if (clock.running || ended) return;
    clock.running = true;
    clock.last = performance.now() - 1;
    schedule();
  }

  function schedule() {
    // A hidden tab gets no animation frames; a timeout keeps the game going there.
    if (document.hidden) setTimeout(frame, 4);
    else requestAnimationFrame(frame);
  }

  function frame() {
    const start = performance.now();
    const owed = Math.min(MOST_ROUNDS_PER_FRAME, Math.max(1, Math.floor(start - clock.last)));
    clock.last = start;
    guard(() => {
      stats.rounds += engine._zarnith_rounds(owed, FRAME_BUDGET_MS);
      afterEngine();
    });
    stats.frames += 1;
    stats.busyMs += performance.now() - start;
    if (engine._zarnith_settled() || ended) {
      clock.running = false;
      guard(access.listen);
      return;
    }
    schedule();
  }

  // ---- Start -------------------------------------------------------------------------------

  function listen() {
    window.addEventListener("pointerdown", onPressDown, true);
    window.addEventListener("mousedown", onMouseDown, true);
    window.addEventListener("click", onClickCapture, true);
    window.addEventListener("dblclick", onClickCapture, true);
    window.addEventListener("keydown", onKeyDown);
    document.getElementById("again").addEventListener("click", () => location.reload());
    window.addEventListener("pagehide", keepOnLeaving);
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) keepOnLeaving();
    });
    buildPicker();
  }

  // A new run with its greeting; once the greeting is answered, the session asks whether to
  // continue the last game.
  function startRun() {
    engine._zarnith_start();
    afterEngine();
    wake();
  }

  async function main() {
    // The engine loads engine.wasm of its own version.
    engine = await createZarnith({ locateFile: zarnithFile });
    Object.assign(fromEngine, JSON.parse(text(engine._zarnith_numbers())));
    ZarnithLayout.takeZoomSteps(fromEngine.zoomSteps);
    access.start({
      engine,
      focus: (screen, view) => send(() => engine._zarnith_focus(screen.id, view.index)),
      shown: shownScreen,
      dialogs: () => dialogs,
      notes: () => notes,
      ended: () => ended,
    });
    const desk = document.getElementById("desk");
    const declared = declarations();
    access.fitMinimumFont(declared);
    screens = declared.map(buildScreen);
    for (const screen of screens) desk.appendChild(screen.node);
    document.getElementById("status").remove();
    listen();
    // The game's lock, before the session asks for it; news from the other tabs reaches the
    // engine at once.
    await ZarnithStorage.start(() => {
      if (ended || !engine) return;
      guard(() => {
        engine._zarnith_poll();
        afterEngine();
      });
      wake();
    });
    startRun();
    stats.loadMs = performance.now();
    // actsFrom: when a press on the node will act, past the guard.
    const actsFrom = (node) => ZarnithPresses.actsFrom(appearedAt(node));
    window.zarnith = { stats, clock, revision: () => revision, actsFrom };
    window.dispatchEvent(new Event("zarnith-started"));
  }

  // A sandboxed frame without allow-same-origin gives the page an origin of its own, from
  // which the host's files are another origin's: the engine cannot be fetched.
  const SANDBOXED = "it is in a sandboxed frame without allow-same-origin, whose origin " +
    "cannot fetch the game's engine";

  main().catch((error) => {
    const why = self.origin === "null" ? SANDBOXED : String(error);
    document.getElementById("status").textContent = `Zarnith could not start: ${why}`;
    throw error;
  });
})();
