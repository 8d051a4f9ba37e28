// Where windows and boxes lie: a window moves with its title bar and the next window opens
// where it was left, kept on the screen; a box moves too; and when the screen turns, the
// window on show fits it again.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { BROWSER, ROOT, openTab, startHost } from "./session.mjs";
import { toMainMenu } from "./page.mjs";

function placeOf(selector) {
  const node = document.querySelector(selector);
  const box = node.getBoundingClientRect();
  const page = document.documentElement;
  return {
    left: Math.round(box.left),
    top: Math.round(box.top),
    right: box.right,
    bottom: box.bottom,
    width: page.clientWidth,
    height: page.clientHeight,
  };
}

async function drag(page, selector, dx, dy) {
  const from = await page.where(selector);
  const mouse = page.page.mouse;
  await mouse.move(from.x, from.y);
  await mouse.down();
  await mouse.move(from.x + dx / 2, from.y + dy / 2);
  await mouse.move(from.x + dx, from.y + dy);
  await mouse.up();
}

describe(`windows and boxes in their places (${BROWSER})`, () => {
  let host;
  before(async () => {
    host = await startHost();
  });
  after(async () => {
    await host.stop();
  });

  test("a window moves with its title bar, and the next opens where it was left", async () => {
    const { browser, page } = await openTab({ width: 1280, height: 1024 });
    try {
      // At View > Zoom's 100%, kept from before (in the game's documents: the blank one
      // before them has no storage).
      await page.page.evaluateOnNewDocument(() => {
        if (location.protocol.startsWith("http")) localStorage.setItem("zarnith.zoom", "1");
      });
      await page.load(host.url);
      await toMainMenu(page);
      const start = await page.run(placeOf, "#sel");
      assert.deepEqual([start.left, start.top], [4, 23]);
      await drag(page, "#sel .window-title", 300, 200);
      const moved = await page.run(placeOf, "#sel");
      assert.deepEqual([moved.left, moved.top], [304, 223]);
      await page.click("sel.sh");
      await page.waitShown("Shop");
      const shop = await page.run(placeOf, "#Shop");
      assert.deepEqual([shop.left, shop.top], [304, 223]);
      // Dragged to the corner of the screen, a window stays on it whole.
      const title = await page.where("#Shop .window-title");
      await drag(page, "#Shop .window-title", 1278 - title.x, 1022 - title.y);
      const kept = await page.run(placeOf, "#Shop");
      assert.ok(Math.abs(kept.right - kept.width) < 1 && Math.abs(kept.bottom - kept.height) < 1,
        `not in the corner: ${JSON.stringify(kept)}`);
      // A box moves with its title bar too, and its OK still answers it.
      await page.click("Shop.Command5");
      await page.waitShown("sel");
      await page.click("sel.Command1");
      await page.waitBox("the box of Rest");
      const box = await page.run(placeOf, "dialog.box[open]");
      await drag(page, "dialog.box[open] .window-title", -100, 50);
      const boxMoved = await page.run(placeOf, "dialog.box[open]");
      assert.deepEqual([boxMoved.left - box.left, boxMoved.top - box.top], [-100, 50]);
      await page.ok();
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("at the end of the game, Play again is within reach and starts anew", async () => {
    const { browser, page } = await openTab({ width: 800, height: 600 });
    try {
      await page.load(host.url);
      await page.waitBox("the greeting");
      await page.ok();
      await page.waitShown("Start");
      await page.settle("#Start .window-close");
      await page.press("#Start .window-close");
      await page.waitBox("the farewell");
      await page.ok();
      await page.until(() => !document.getElementById("ended").hidden, "the end");
      await page.press("#again");
      await page.waitBox("the greeting of a new game");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("a window fits the screen again when it turns", async () => {
    const { browser, page } = await openTab({ width: 390, height: 844, touch: true });
    try {
      await page.load(host.url);
      await toMainMenu(page);
      const upright = await page.run(placeOf, "#sel");
      assert.ok(upright.right - upright.left <= 390.5, JSON.stringify(upright));
      await page.page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
      await page.until(() => document.documentElement.clientWidth === 844, "the turn");
      const turned = await page.until(() => {
        const box = document.getElementById("sel").getBoundingClientRect();
        return box.bottom <= 390.5 && box.right <= 844.5 && box.top >= 0 && box.left >= 0 &&
          [box.width, box.height];
      }, "the window to fit on its side");
      assert.ok(turned[1] <= 390.5 && turned[1] > 380, `the window on its side: ${turned}`);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});

// The shown window's scale on the page, and how much of the page it takes.
function shownScale() {
  const node = [...document.querySelectorAll(".window")].find((w) => !w.hidden);
  const box = node.getBoundingClientRect();
  const page = document.documentElement;
  const desk = document.getElementById("desk");
  return {
    scale: box.width / node.offsetWidth,
    fills: Math.abs(box.height - page.clientHeight) < 1 || Math.abs(box.width - page.clientWidth) < 1,
    inside: box.left >= 0 && box.top >= 0 && box.right <= page.clientWidth + 0.5 &&
      box.bottom <= page.clientHeight + 0.5,
    scrolls: desk.scrollWidth > desk.clientWidth || desk.scrollHeight > desk.clientHeight,
    fontPixels: document.querySelector(".window:not([hidden]) .button .caption")
      .getBoundingClientRect().height,
  };
}

// The share of half-tone pixels among the inked ones where the node is drawn, in a screenshot:
// pixels neither the commonest colour (the ground) nor within a tenth of the ink's own.
async function edgeShare(page, selector) {
  const box = await page.run((css) => {
    const r = document.querySelector(css).getBoundingClientRect();
    return { x: Math.floor(r.left), y: Math.floor(r.top), width: Math.ceil(r.width),
      height: Math.ceil(r.height) };
  }, selector);
  const shot = await page.page.screenshot({ clip: box, encoding: "base64" });
  return page.run(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    const light = [];
    for (let i = 0; i < data.length; i += 4)
      light.push(0.2126 * data[i] + 0.7152 * data[i + 1] + 0.0722 * data[i + 2]);
    const counts = new Map();
    for (const value of light) counts.set(Math.round(value), (counts.get(Math.round(value)) || 0) + 1);
    const ground = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
    const ink = light.reduce((far, value) =>
      (Math.abs(value - ground) > Math.abs(far - ground) ? value : far), ground);
    const span = Math.abs(ink - ground);
    let inked = 0;
    let halfTone = 0;
    for (const value of light) {
      const from = Math.abs(value - ground) / span;
      if (from < 0.1) continue;
      inked += 1;
      if (from < 0.9) halfTone += 1;
    }
    return halfTone / inked;
  }, shot);
}

// Waits until the shown window is drawn at the scale, and returns what shownScale sees then.
async function scaled(page, scale) {
  const until = Date.now() + 30000;
  for (;;) {
    const seen = await page.run(shownScale);
    if (Math.abs(seen.scale - scale) < 1e-6) return seen;
    if (Date.now() > until) throw new Error(`the window at ${seen.scale}, not ${scale}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

describe(`View > Zoom (${BROWSER})`, () => {
  let host;
  before(async () => {
    host = await startHost();
  });
  after(async () => {
    await host.stop();
  });

  test("Fit fills a big screen, each step draws its size and is kept", async () => {
    const { browser, page } = await openTab({ width: 2560, height: 1440 });
    try {
      await page.load(host.url);
      await toMainMenu(page);
      // Fit, the first time: the window as tall as the page, everything in proportion.
      const fit = await page.run(shownScale);
      assert.ok(fit.fills && fit.inside && fit.scale > 2.9, JSON.stringify(fit));
      const edges = {};
      for (const [item, scale] of [["sel.zoom100", 1], ["sel.zoom150", 1.5], ["sel.zoom200", 2],
        ["sel.zoom125", 1.25]]) {
        await page.menu("sel.View", item);
        const step = await scaled(page, scale);
        assert.ok(step.inside && !step.scrolls, `${item}: ${JSON.stringify(step)}`);
        // Captions grow with the window, in proportion.
        assert.ok(Math.abs(step.fontPixels / fit.fontPixels - scale / fit.scale) < 0.02,
          `${item}: ${JSON.stringify([step, fit])}`);
        edges[scale] = await edgeShare(page, "#sel\\.Label1 .caption");
      }
      // Sharp at every step: the title's glyphs are drawn at the step's size, their edges a
      // pixel wide as at 100%, where a picture of them enlarged would blur its edges as wide
      // as it grew them (the share of half-tone pixels in the ink would stay as it was).
      for (const scale of [1.5, 2])
        assert.ok(edges[scale] < 0.8 * edges[1], `blurred at ${scale}: ${JSON.stringify(edges)}`);
      await page.screenshot(`${BROWSER}-2560x1440-zoom125`);
      // The step is kept: the next visit opens at 125%, and its menu says so.
      await page.page.reload();
      await page.until(() => Boolean(window.zarnith), "the game to start");
      await page.waitBox("the greeting");
      await page.ok();
      await page.answer("Yes");
      await page.waitShown("sel");
      assert.equal((await page.run(shownScale)).scale, 1.25);
      assert.equal(await page.run(() =>
        document.getElementById("sel.zoom125").getAttribute("aria-checked")), "true");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("a step larger than the page scrolls it, every control within reach", async () => {
    const { browser, page } = await openTab({ width: 640, height: 480 });
    try {
      await page.load(host.url);
      await toMainMenu(page);
      const fit = await page.run(shownScale);
      assert.ok(fit.fills && fit.inside && fit.scale < 1, JSON.stringify(fit));
      await page.menu("sel.View", "sel.zoom200");
      const large = await scaled(page, 2);
      assert.ok(large.scrolls, JSON.stringify(large));
      // The shop's last button, far below the page's edge, is pressed where it is scrolled to.
      await page.click("sel.sh");
      await page.waitShown("Shop");
      await page.click("Shop.Command5");
      await page.waitShown("sel");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});

// Where a finger reaches the `index`th control on show in `scope` that acts (with no index, how
// many there are): whether some square of `finger` CSS pixels lies
// wholly within the points where a press lands on it (the browser's own hit test, the control
// brought into view first, as a finger pans), and the bounds of those points. The bounds come
// from every fourth pixel around the control, then to the pixel along its middle; a square is
// tried at each corner of them and at their centre, every second pixel within and every pixel
// of its edge.
function fingerReach(scope, finger, index) {
  const targets = [...document.querySelector(scope).querySelectorAll(
    ".control.button, .control.option, .window-close, .menu-title, .menu-list:not([hidden]) " +
    ".menu-item, .box-buttons button, #again")]
    .filter((node) => node.getClientRects().length > 0 && !node.closest("[hidden]"))
    .filter((node) => !node.disabled && !node.classList.contains("disabled"));
  if (index === undefined) return targets.length;
  const node = targets[index];
  node.scrollIntoView({ block: "center", inline: "center" });
  const hitAt = (x, y) => {
    const at = document.elementFromPoint(x + 0.5, y + 0.5);
    return at !== null && (at === node || node.contains(at));
  };
  const box = node.getBoundingClientRect();
  const width = document.documentElement.clientWidth;
  const height = document.documentElement.clientHeight;
  const area = {
    left: Math.max(0, Math.floor(box.left) - finger),
    top: Math.max(0, Math.floor(box.top) - finger),
    right: Math.min(width, Math.ceil(box.right) + finger),
    bottom: Math.min(height, Math.ceil(box.bottom) + finger),
  };
  const hits = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
  for (let y = area.top; y < area.bottom; y += 4) {
    for (let x = area.left; x < area.right; x += 4) {
      if (!hitAt(x, y)) continue;
      hits.left = Math.min(hits.left, x);
      hits.top = Math.min(hits.top, y);
      hits.right = Math.max(hits.right, x + 1);
      hits.bottom = Math.max(hits.bottom, y + 1);
    }
  }
  if (!Number.isFinite(hits.left)) return { name: node.id || node.textContent, fits: false };
  const middle = {
    x: Math.floor((hits.left + hits.right) / 2),
    y: Math.floor((hits.top + hits.bottom) / 2),
  };
  while (hits.left > area.left && hitAt(hits.left - 1, middle.y)) hits.left -= 1;
  while (hits.right < area.right && hitAt(hits.right, middle.y)) hits.right += 1;
  while (hits.top > area.top && hitAt(middle.x, hits.top - 1)) hits.top -= 1;
  while (hits.bottom < area.bottom && hitAt(middle.x, hits.bottom)) hits.bottom += 1;
  const square = (left, top) => {
    for (let y = top; y < top + finger; y += 2)
      for (let x = left; x < left + finger; x += 2) if (!hitAt(x, y)) return false;
    for (let n = 0; n < finger; ++n) {
      if (!hitAt(left + n, top) || !hitAt(left + n, top + finger - 1) || !hitAt(left, top + n) ||
        !hitAt(left + finger - 1, top + n)) return false;
    }
    return true;
  };
  const xs = [hits.left, middle.x - finger / 2, hits.right - finger];
  const ys = [hits.top, middle.y - finger / 2, hits.bottom - finger];
  const fits = xs.some((x) => ys.some((y) => square(Math.round(x), Math.round(y))));
  return {
    name: node.id || node.textContent,
    fits,
    drawn: `${box.width.toFixed(0)}x${box.height.toFixed(0)}`,
    reached: `${hits.right - hits.left}x${hits.bottom - hits.top}`,
  };
}

// A saved game with everything learned and open (every spell on the status screen and in a
// battle, every level and floor): the most crowded screens the game has.
const CROWDED = fs.readFileSync(path.join(ROOT, "fuzz/load_seeds/end.zsave"), "latin1");
// The saved game with the focus of its shown screen on another control, its checksum (FNV-1a,
// 64 bits) written again: another point of the game, which Open Game... lists apart.
function withFocus(text, focus) {
  const changed = text.replace(/^(screen \S+ shown \S+ \S+ focus )\S+$/m, `$1${focus}`);
  const body = changed.slice(0, changed.lastIndexOf("checksum "));
  let hash = 0xcbf29ce484222325n;
  for (const byte of Buffer.from(body, "latin1")) {
    hash = ((hash ^ BigInt(byte)) * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return `${body}checksum ${hash.toString(16).padStart(16, "0")}\n`;
}
const seed = (name) => fs.readFileSync(path.join(ROOT, `fuzz/load_seeds/${name}.zsave`), "latin1");
// Games at 23 points at least, none of them the crowded game's own: the main menu's buttons and
// the battle's, each focused in turn (a focus no play could give is refused and not listed).
const OTHERS = [
  ...["W1", "Command2", "Command1"].map((focus) => withFocus(seed("battle"), focus)),
  ...["deep", "main_menu", "end"].flatMap((name) =>
    ["sta", "twr", "cam", "sh", "i", "Command1", "me"].map((focus) => withFocus(seed(name), focus))),
].filter((text) => text !== CROWDED);
const FINGER = 24;

describe(`every control takes a finger (${BROWSER})`, () => {
  let host;
  before(async () => {
    host = await startHost();
  });
  after(async () => {
    await host.stop();
  });

  for (const [width, height] of [[320, 568], [390, 844], [844, 390]]) {
    test(`at ${width}x${height}`, async () => {
      const { browser, page } = await openTab({ width, height, touch: true });
      const short = [];
      const measure = async (scope, what) => {
        const count = await page.run(fingerReach, scope, FINGER);
        for (let index = 0; index < count; ++index) {
          const reach = await page.run(fingerReach, scope, FINGER, index);
          if (!reach.fits) short.push(`${what}: ${JSON.stringify(reach)}`);
        }
      };
      const screen = async (name) => {
        await page.waitShown(name);
        await page.waitIdle();
        await measure(`#${name}`, name);
      };
      try {
        // The crowded game as the autosave, and games kept beside it for Open Game...
        await page.load(host.url);
        await page.run((crowded, others) => {
          localStorage.setItem("zarnith.autosave", crowded);
          others.forEach((other, n) => {
            localStorage.setItem(`zarnith.autosave.kept-20260101-1200${String(n).padStart(2, "0")}`,
              other);
          });
        }, CROWDED, OTHERS);
        await page.page.reload();
        await page.until(() => Boolean(window.zarnith), "the game to start");
        await page.waitBox("the greeting");
        await measure("dialog.box[open]", "the greeting");
        await page.ok();
        await page.waitBox("the question to continue");
        await measure("dialog.box[open]", "the question to continue");
        await page.answer("Yes");
        await screen("sel");
        // From 390 pixels wide the main menu has room around every control: it is drawn as
        // Fit draws it. (At 320 its File menu's title, 35 pixels wide at the edge of the
        // window, needs it a little larger.)
        const scale = await page.run(() => {
          const node = document.getElementById("sel");
          const page = document.documentElement;
          return [Number(node.dataset.scale),
            Math.min(page.clientWidth / node.offsetWidth, page.clientHeight / node.offsetHeight)];
        });
        if (width >= 390) assert.ok(Math.abs(scale[0] - scale[1]) < 1e-9, `the main menu at ${scale}`);
        else assert.ok(scale[0] >= scale[1] && scale[0] < 1.1 * scale[1], `the main menu at ${scale}`);
        for (const menu of ["File", "View", "Help"]) {
          await page.settle(`#sel .menu-title[data-menu="${menu}"]`);
          await page.press(`#sel .menu-title[data-menu="${menu}"]`);
          await page.until(() => document.querySelector(".menu-list:not([hidden])"), "the menu");
          // An open menu lies over the window's controls: its entries and the titles act.
          await measure("#sel .menubar", `the ${menu} menu`);
          await page.key("Escape");
        }
        await page.menu("sel.File", "sel.openGame");
        await page.waitBox("the list of kept games");
        const list = await page.run(() => {
          const box = document.querySelector("dialog.box[open]");
          const answers = box.querySelector(".box-buttons");
          const shown = box.getBoundingClientRect();
          return {
            answers: answers.children.length,
            scrolls: answers.scrollHeight > answers.clientHeight,
            inside: shown.top >= 0 && shown.bottom <= document.documentElement.clientHeight,
            scale: shown.width / box.offsetWidth,
          };
        });
        assert.ok(list.answers >= 24 && list.inside && list.scale === 1, JSON.stringify(list));
        await measure("dialog.box[open]", "Open Game's list");
        await page.key("Escape");
        for (const [button, name, back] of [["sel.sta", "Stats", "Stats.back"],
          ["sel.i", "inv", "inv.Command1"], ["sel.sh", "Shop", "Shop.Command5"],
          ["sel.twr", "towr", "towr.back"]]) {
          await page.click(button);
          await screen(name);
          await page.click(back);
          await page.waitShown("sel");
        }
        await page.menu("sel.hel", "sel.htpm");
        await screen("Inst");
        await page.click("Inst.Command6");
        await page.waitShown("sel");
        await page.click("sel.cam");
        await screen("camp");
        await page.doubleClick("camp.Option6");
        await page.waitBox("the taunt");
        await measure("dialog.box[open]", "the taunt");
        await page.ok();
        await screen("Bat");
        await page.screenshot(`${BROWSER}-${width}x${height}-crowded-battle`);
        await page.settle("#Bat .window-close");
        await page.press("#Bat .window-close");
        const farewell = await page.waitBox("the farewell or a refusal");
        if (farewell) {
          await measure("dialog.box[open]", "the farewell");
          await page.ok();
        }
        await page.until(() => !document.getElementById("ended").hidden, "the end");
        await measure("#ended", "the end");
        // A new game, with the last one set aside: the start screen.
        await page.press("#again");
        await page.waitBox("the greeting of a new game");
        await page.ok();
        await page.answer("No");
        await page.waitBox("where the last game is kept");
        await measure("dialog.box[open]", "where the last game is kept");
        await page.ok();
        await screen("Start");
        assert.deepEqual(short, [], `controls a finger cannot reach:\n${short.join("\n")}`);
        assert.deepEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});
