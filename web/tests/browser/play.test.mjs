// The whole of a Level1 battle at four sizes of screen, each with a finger: a desktop, a small
// window, and a phone held upright and on its side; then the tower's first floor, entered with
// a double tap. Every window on show fills the screen in proportion (View > Zoom's Fit), or, where
// its controls need more room for a finger, is larger and the screen scrolls to it; each of its
// controls is where a press reaches it, brought into view as a finger pans.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { BROWSER, openTab, startHost } from "./session.mjs";
import { GREETING, toMainMenu, winLevelOne } from "./page.mjs";

const SIZES = [
  [1280, 1024],
  [640, 480],
  [390, 844],
  [844, 390],
];

// The shown window's place, its scale, and the controls on show that no press can reach.
function fitting() {
  const shown = [...document.querySelectorAll(".window")].filter((w) => !w.hidden);
  const window = shown[0];
  const desk = document.getElementById("desk");
  const width = document.documentElement.clientWidth;
  const height = document.documentElement.clientHeight;
  const unreachable = [...window.querySelectorAll(".button, .option, .window-close, .menu-title")]
    .filter((node) => node.getClientRects().length > 0 && !node.closest("[hidden]"))
    .filter((node) => {
      node.scrollIntoView({ block: "nearest", inline: "nearest" });
      const r = node.getBoundingClientRect();
      const x = Math.min(r.left + r.width / 2, r.right - 1);
      const y = Math.min(r.top + r.height / 2, r.bottom - 1);
      const hit = document.elementFromPoint(x, y);
      return !hit || !(hit === node || node.contains(hit) || hit.closest(".frame") === node);
    })
    .map((node) => node.id);
  desk.scrollTo(0, 0);
  const box = window.getBoundingClientRect();
  return {
    screen: window.id,
    inside: box.left >= 0 && box.top >= 0 && box.right <= width + 0.5 &&
      box.bottom <= height + 0.5,
    ratio: box.width / box.height / (window.offsetWidth / window.offsetHeight),
    scale: box.width / window.offsetWidth,
    fills: Math.abs(box.width - width) < 1 || Math.abs(box.height - height) < 1,
    scrolls: desk.scrollWidth > desk.clientWidth || desk.scrollHeight > desk.clientHeight,
    left: box.left,
    top: box.top,
    unreachable,
  };
}

describe(`a Level1 battle won with a finger (${BROWSER})`, () => {
  let host;
  before(async () => {
    host = await startHost();
  });
  after(async () => {
    await host.stop();
  });

  for (const [width, height] of SIZES) {
    test(`at ${width}x${height}`, async () => {
      const { browser, page } = await openTab({ width, height, touch: true });
      try {
        await page.load(host.url);
        const seen = new Map();
        const look = async () => {
          const fit = await page.run(fitting);
          seen.set(fit.screen, fit);
          assert.ok(Math.abs(fit.ratio - 1) < 0.01, `${fit.screen} lost its proportions`);
          assert.deepEqual(fit.unreachable, [], `${fit.screen} has controls out of reach`);
          if (fit.inside) assert.ok(fit.fills, `${fit.screen}: ${JSON.stringify(fit)}`);
          else assert.ok(fit.scrolls && fit.scale <= 3, `${fit.screen}: ${JSON.stringify(fit)}`);
        };
        assert.deepEqual(await toMainMenu(page, "Start.fire"), GREETING);
        await look();
        await page.click("sel.cam");
        await page.waitShown("camp");
        await look();
        await page.click("camp.Command1");
        await page.waitShown("sel");
        const boxes = await winLevelOne(page, { onBattle: look });
        assert.ok(boxes.some(([, title]) => title === "Spell"));
        await look();
        await page.screenshot(`${BROWSER}-${width}x${height}-sel-after-victory`);
        // The White Key opens the tower, where a double tap enters a floor.
        await page.click("sel.twr");
        await page.waitShown("towr");
        await look();
        await page.click("towr.Option1");
        await page.waitIdle();
        assert.deepEqual([await page.shown(), await page.box()], [["towr"], null],
          "a single tap entered the floor");
        await page.apart();
        await page.doubleClick("towr.Option1");
        await page.until(() => Boolean(document.querySelector("dialog.box[open]")) ||
          document.getElementById("towr").hidden, "the first floor");
        assert.deepEqual([...seen.keys()].sort(), ["Bat", "camp", "sel", "towr"]);
        // With room, each window opens where the one before it was, as on the desktop.
        if (width >= 1280) {
          const first = seen.get("sel");
          for (const fit of seen.values()) assert.deepEqual([fit.left, fit.top], [first.left, first.top]);
        }
        assert.deepEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});
