// The game's page in a real browser, driven as a player drives it: real presses of the mouse or
// a finger at the place where a control is drawn, real keys. Every helper reads the page as a
// player sees it (the windows on show, the captions, the open boxes); nothing here knows a rule
// of the game. Waits are for states of the page, with a generous bound only as a safety net.
import fs from "node:fs";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { BROWSER } from "./browsers.mjs";

const BOUND_MS = 30000;

export const GREETING = ["none", "Zarnith(v1.3)", "Welcome to Zarnith, a Quelbo Production"];
export const VICTORY_TEXT = "Good.Now take this key and this bag to continue your journey";

export function number(caption) {
  return Number.parseInt(caption.trim().replace(/^\$/, ""), 10);
}

export class Page {
  // touch: a finger presses, rather than the mouse.
  constructor(page, { touch = false, screenshots = process.env.ZARNITH_SCREENSHOTS } = {}) {
    this.page = page;
    this.touch = touch;
    this.screenshots = screenshots;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(String(error)));
    page.on("console", (message) => {
      if (message.type() === "error") this.errors.push(message.text());
    });
  }

  async load(url) {
    // The presses, as the page saw them: when each went down, on which window or box, and
    // which click of a multi-click the browser counted it.
    await this.page.evaluateOnNewDocument(() => {
      window.zarnithTestPresses = [];
      window.addEventListener("pointerdown", (event) => {
        const holder = event.target.closest && event.target.closest(".window, dialog");
        window.zarnithTestPresses.push([event.timeStamp, holder ? holder.id || "a box" : null, 0]);
      }, true);
      window.addEventListener("mousedown", (event) => {
        const presses = window.zarnithTestPresses;
        if (presses.length > 0) presses[presses.length - 1][2] = event.detail;
      }, true);
    });
    await this.page.goto(url);
    await this.until(() => Boolean(window.zarnith), "the page to start the game");
  }

  // Waits until the function, run in the page, yields something true, and returns it.
  async until(fn, what, ...args) {
    try {
      const handle = await this.page.waitForFunction(fn, { timeout: BOUND_MS, polling: 20 },
        ...args);
      return await handle.jsonValue();
    } catch (error) {
      throw new Error(`timed out waiting for ${what}: ${error.message}`);
    }
  }

  run(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  // ---- What is on show ----

  shown() {
    return this.run(() =>
      [...document.querySelectorAll(".window")].filter((w) => !w.hidden).map((w) => w.id));
  }

  caption(name) {
    return this.run((id) => {
      const node = document.getElementById(id);
      const caption = node.querySelector(".caption, .frame-caption");
      return (caption || node).textContent;
    }, name);
  }

  boxes() {
    return this.run(() =>
      [...document.querySelectorAll("dialog.box[open]")].map((d) => [
        [...d.classList].find((c) => c.startsWith("icon-")).slice(5),
        d.querySelector(".window-title").textContent,
        d.querySelector(".box-text").textContent,
      ]));
  }

  async box() {
    const boxes = await this.boxes();
    return boxes.length > 0 ? boxes[boxes.length - 1] : null;
  }

  waitBox(what = "a message box") {
    return this.until(() => {
      const open = [...document.querySelectorAll("dialog.box[open]")];
      const d = open[open.length - 1];
      return d && [
        [...d.classList].find((c) => c.startsWith("icon-")).slice(5),
        d.querySelector(".window-title").textContent,
        d.querySelector(".box-text").textContent,
      ];
    }, what);
  }

  waitShown(screen) {
    return this.until((name) => {
      const shown = [...document.querySelectorAll(".window")].filter((w) => !w.hidden);
      return shown.length === 1 && shown[0].id === name &&
        !document.querySelector("dialog.box[open]");
    }, `${screen} alone on show`, screen);
  }

  idle() {
    return this.run(() => !window.zarnith.clock.running);
  }

  waitIdle() {
    return this.until(() => !window.zarnith.clock.running, "the clock to stop");
  }

  hasClass(name, cssClass) {
    return this.run((id, c) => document.getElementById(id).classList.contains(c), name, cssClass);
  }

  isVisible(name) {
    return this.run((id) => {
      const node = document.getElementById(id);
      return Boolean(node) && node.getClientRects().length > 0 && !node.closest("[hidden]");
    }, name);
  }

  isEnabled(name) {
    return this.run((id) => !document.getElementById(id).disabled, name);
  }

  // ---- Acting ----

  // Where a node is drawn, in the viewport's pixels: its centre, and whether that point is
  // within the viewport and reaches the node itself (nothing covers it). A node out of view is
  // brought into it first, as a finger pans a window larger than the screen.
  where(selector) {
    return this.run((css) => {
      const node = document.querySelector(css);
      if (!node) return null;
      let box = node.getBoundingClientRect();
      const page = document.documentElement;
      if (box.left < 0 || box.top < 0 || box.right > page.clientWidth ||
        box.bottom > page.clientHeight) {
        node.scrollIntoView({ block: "nearest", inline: "nearest" });
        box = node.getBoundingClientRect();
      }
      const x = box.left + box.width / 2;
      const y = box.top + box.height / 2;
      const width = document.documentElement.clientWidth;
      const height = document.documentElement.clientHeight;
      const inside = x >= 0 && y >= 0 && x < width && y < height;
      const hit = inside ? document.elementFromPoint(x, y) : null;
      return { x, y, reachable: Boolean(hit) && (hit === node || node.contains(hit)) };
    }, selector);
  }

  // Waits until a press on the node acts, past the page's guard against presses meant for
  // what was there before: the page's own clock says when.
  settle(selector) {
    return this.until((css) => {
      const node = document.querySelector(css);
      return Boolean(node) && performance.now() > window.zarnith.actsFrom(node);
    }, `the guard of ${selector} to pass`, selector);
  }

  // Waits until the next press can be no further click of the last one's multi-click.
  apart() {
    return this.until(() => {
      const presses = window.zarnithTestPresses;
      return presses.length === 0 || performance.now() > presses[presses.length - 1][0] + 600;
    }, "a pause after the last press");
  }

  async pressAt({ x, y }) {
    if (this.touch) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
  }

  async press(selector) {
    const place = await this.where(selector);
    if (!place) throw new Error(`nothing on the page is ${selector}`);
    if (!place.reachable) throw new Error(`${selector} cannot be reached at ${place.x},${place.y}`);
    await this.pressAt(place);
  }

  async click(name) {
    const selector = `[id="${name}"]`;
    await this.settle(selector);
    await this.press(selector);
  }

  // Presses at the node's place, `seconds` apart (two unless told); with Chromium each carries
  // its time, so the page sees them exactly that far apart however busy the machine is.
  // Returns the times at which the page saw each go down, on which window or box, and the
  // browser's count of each.
  async pressRepeatedly(selector, seconds, count = 2) {
    await this.settle(selector);
    const place = await this.where(selector);
    if (!place.reachable) throw new Error(`${selector} cannot be reached`);
    const before = await this.run(() => window.zarnithTestPresses.length);
    const start = Date.now() / 1000;
    for (let n = 0; n < count; ++n) {
      const due = start + n * seconds;
      while (Date.now() / 1000 < due) await sleep(2);
      if (BROWSER === "chromium") await this.timedPress(place, due);
      else await this.pressAt(place);
    }
    const seen = await this.until((from, many) => {
      const downs = window.zarnithTestPresses;
      return downs.length >= from + many && downs.slice(from, from + many);
    }, "the presses", before, count);
    return {
      downs: seen.map(([at]) => at),
      on: seen.map(([, holder]) => holder),
      counted: seen.map(([, , detail]) => detail),
    };
  }

  async timedPress({ x, y }, timestamp) {
    this.cdp = this.cdp || (await this.page.createCDPSession());
    if (this.touch) {
      await this.cdp.send("Input.dispatchTouchEvent",
        { type: "touchStart", touchPoints: [{ x, y }], timestamp });
      await this.cdp.send("Input.dispatchTouchEvent",
        { type: "touchEnd", touchPoints: [], timestamp });
      return;
    }
    for (const type of ["mousePressed", "mouseReleased"]) {
      await this.cdp.send("Input.dispatchMouseEvent",
        { type, x, y, button: "left", clickCount: 1, timestamp });
    }
  }

  // Two presses at once, as the browser sees a double click or a double tap.
  async doubleClick(name) {
    const selector = `[id="${name}"]`;
    await this.settle(selector);
    const place = await this.where(selector);
    if (!place.reachable) throw new Error(`${name} cannot be reached`);
    if (this.touch) {
      await this.page.touchscreen.tap(place.x, place.y);
      await this.page.touchscreen.tap(place.x, place.y);
    } else {
      await this.page.mouse.click(place.x, place.y, { count: 2 });
    }
  }

  async menu(menu, item) {
    await this.click(menu);
    await this.until((id) => {
      const node = document.getElementById(id);
      return node.getClientRects().length > 0;
    }, `the menu item ${item}`, item);
    await this.press(`[id="${item}"]`);
  }

  // Answers the innermost box with a press on its OK button.
  async ok() {
    const serial = await this.run(() => {
      const open = [...document.querySelectorAll("dialog.box[open]")];
      return open[open.length - 1].dataset.serial;
    });
    const selector = `dialog.box[open][data-serial="${serial}"] .box-ok`;
    await this.settle(selector);
    await this.press(selector);
    await this.until((css) => !document.querySelector(css), `the box ${serial} to close`,
      `dialog.box[open][data-serial="${serial}"]`);
  }

  // Answers the innermost box with a press on its button of that caption.
  async answer(caption) {
    const serial = await this.until((label) => {
      const open = [...document.querySelectorAll("dialog.box[open]")];
      const d = open[open.length - 1];
      return d && [...d.querySelectorAll(".box-buttons button")]
        .some((button) => button.textContent === label) && d.dataset.serial;
    }, `a box with ${caption}`, caption);
    const buttons = `dialog.box[open][data-serial="${serial}"] .box-buttons button`;
    const at = await this.run((css, label) =>
      [...document.querySelectorAll(css)].findIndex((b) => b.textContent === label),
    buttons, caption);
    const selector = `${buttons}:nth-child(${at + 1})`;
    await this.settle(selector);
    await this.press(selector);
    await this.until((css) => !document.querySelector(css), `the box ${serial} to close`,
      `dialog.box[open][data-serial="${serial}"]`);
  }

  async key(key) {
    await this.page.keyboard.press(key);
  }

  async screenshot(name) {
    if (!this.screenshots) return;
    fs.mkdirSync(this.screenshots, { recursive: true });
    await this.page.screenshot({ path: path.join(this.screenshots, `${name}.png`) });
  }
}

// From the greeting to the main menu, with the element chosen.
export async function toMainMenu(page, element = "Start.water") {
  const greeting = await page.waitBox("the greeting");
  await page.ok();
  await page.waitShown("Start");
  await page.click(element);
  await page.click("Start.ok");
  await page.waitShown("sel");
  return greeting;
}

// The campaign's first level, entered with a double click (or a double tap), fought with Flare
// until the Holy Sage falls; returns the boxes seen, and ends on the main menu.
// onBattle runs once the battle is on show behind no box, onBox with each box as it opens.
export async function winLevelOne(page, { onBattle = async () => {}, onBox = async () => {} } = {}) {
  await page.click("sel.cam");
  await page.waitShown("camp");
  await page.doubleClick("camp.Option1");
  const taunt = await page.waitBox("the Holy Sage's taunt");
  await page.until(() => {
    const bat = document.getElementById("Bat");
    return bat && !bat.hidden;
  }, "the battle behind the taunt");
  await onBox(taunt);
  await page.ok();
  await page.waitShown("Bat");
  await onBattle();
  const seen = [];
  for (let turn = 0; turn < 60; ++turn) {
    const next = await page.until(() => {
      const open = [...document.querySelectorAll("dialog.box[open]")];
      const d = open[open.length - 1];
      if (d) {
        return [
          [...d.classList].find((c) => c.startsWith("icon-")).slice(5),
          d.querySelector(".window-title").textContent,
          d.querySelector(".box-text").textContent,
        ];
      }
      const flare = document.getElementById("Bat.F1");
      const bat = document.getElementById("Bat");
      const ready = !window.zarnith.clock.running && !bat.hidden && !flare.disabled &&
        flare.getClientRects().length > 0 && !flare.closest("[hidden]");
      return ready ? "cast" : false;
    }, "a box or the next turn");
    if (next === "cast") {
      await page.click("Bat.F1");
      await page.waitBox("the spell's box");
      continue;
    }
    seen.push(next);
    await onBox(next);
    if (next[2] === VICTORY_TEXT) {
      await page.ok();
      await page.waitShown("sel");
      return seen;
    }
    await page.ok();
  }
  throw new Error(`no victory after ${seen.length} boxes: ${JSON.stringify(seen)}`);
}
