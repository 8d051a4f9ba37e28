// The guard against presses meant for what was there before: of two real clicks on a button
// that changes the screen, the second, if it is a further click of a multi-click (within the
// longest double-click interval), never acts on the screen or box that the first one brought;
// a click a moment later does. Each case is decided by the times at which the page saw the
// presses and by what the page did with them, never by how fast the machine is.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { BROWSER, openTab, startHost } from "./session.mjs";

const INTERVALS = [0.2, 0.45, 0.6, 1.0];
const MULTI_CLICK_MS = 500; // the page's longest double-click interval
const GUARD_MS = 400; // and the moment after a screen appears when no press acts on it

// Every button that changes the screen, in an order that plays through them: the button (or
// a menu and its item) and the screen it brings.
const STEPS = [
  ["box", "Start"],
  ["Start.ok", "sel"],
  ["sel.sta", "Stats"],
  ["Stats.back", "sel"],
  ["sel.i", "inv"],
  ["inv.Command1", "sel"],
  ["sel.sh", "Shop"],
  ["Shop.Command5", "sel"],
  [["sel.hel", "sel.htpm"], "Inst"],
  ["Inst.Command6", "sel"],
  ["sel.cam", "camp"],
  ["camp.Command1", "sel"],
];

// The page after the presses: what is on show, and the guard's count.
function state() {
  const shown = [...document.querySelectorAll(".window")].filter((w) => !w.hidden);
  const boxes = [...document.querySelectorAll("dialog.box[open]")];
  return {
    shown: shown.map((w) => w.id),
    box: boxes.length > 0 ? boxes[boxes.length - 1].querySelector(".box-text").textContent : null,
    appearedAt: shown.length === 1 ? Number(shown[0].dataset.appearedAt) : NaN,
    guarded: window.zarnith.stats.guarded,
  };
}

// Whether the later of two presses is a further click of a multi-click: by the page's interval
// or by the browser's own count.
function multiClick([first, second], [, counted]) {
  return second - first <= MULTI_CLICK_MS || counted >= 2;
}

// Whether the guard must keep the later press from a screen that appeared at `appearedAt`.
function keeps(downs, counted, appearedAt) {
  return multiClick(downs, counted) || downs[1] - appearedAt < GUARD_MS;
}

function selectorOf(target) {
  return target === "box" ? "dialog.box[open] .box-ok" : `[id="${target}"]`;
}

async function pair(page, target, screen, seconds, t) {
  let button = target;
  if (Array.isArray(target)) {
    const [menu, item] = target;
    await page.click(menu);
    await page.until((id) => document.getElementById(id).getClientRects().length > 0,
      "the menu to open", item);
    button = item;
  }
  const guardedBefore = await page.run(() => window.zarnith.stats.guarded);
  const { downs, on, counted } = await page.pressRepeatedly(selectorOf(button), seconds);
  await page.waitIdle();
  const after = await page.run(state);
  const apart = downs[1] - downs[0];
  const kept = keeps(downs, counted, after.appearedAt);
  const what = `${button} twice ${apart.toFixed(0)} ms apart, ` +
    `${(downs[1] - after.appearedAt).toFixed(0)} ms after ${screen} appeared: ` +
    JSON.stringify(after);
  if (multiClick(downs, counted) !== seconds * 1000 <= MULTI_CLICK_MS) {
    t.diagnostic(`the page saw ${button}'s presses ${apart.toFixed(0)} ms apart, ` +
      `counted ${counted}`);
  }
  if (BROWSER === "chromium") assert.ok(Math.abs(apart - seconds * 1000) < 1, what);
  assert.equal(on[1], screen, `the second press did not land on ${screen}: ${what}`);
  assert.equal(after.guarded - guardedBefore, kept ? 1 : 0,
    `the guard ${kept ? "let through" : "kept"} ${what}`);
  assert.deepEqual(after.shown, [screen], what);
  if (kept) assert.equal(after.box, null, what);
  // A click that acted may have brought a box of the screen's own: answered, it is gone.
  while ((await page.boxes()).length > 0) await page.ok();
}

describe(`real clicks on each button that changes the screen (${BROWSER})`, () => {
  let host;
  before(async () => {
    host = await startHost();
  });
  after(async () => {
    await host.stop();
  });

  // Every interval with the mouse; with a finger, the two either side of the interval.
  const CASES = [...INTERVALS.map((seconds) => [seconds, false]), [0.45, true], [0.6, true]];
  for (const [seconds, touch] of CASES) {
    test(`${seconds} s apart, ${touch ? "tapped" : "clicked"}`, async (t) => {
      // A screen small enough that each second press lands on the window that the first
      // brought, the greeting's OK included.
      const { browser, page } = await openTab({ width: 640, height: 600, touch });
      try {
        await page.load(host.url);
        await page.waitBox("the greeting");
        for (const [target, screen] of STEPS) await pair(page, target, screen, seconds, t);

        // Three clicks on the first level: two within the interval are a double click, which
        // enters it, and the third, as soon after, never acts on the battle or its taunt.
        await page.click("sel.cam");
        await page.waitShown("camp");
        const guardedBefore = await page.run(() => window.zarnith.stats.guarded);
        const { downs, on, counted } =
          await page.pressRepeatedly('[id="camp.Option1"]', seconds, 3);
        await page.waitIdle();
        const after = await page.run(state);
        const double = multiClick(downs, counted);
        const what = `${JSON.stringify(downs)}: ${JSON.stringify(after)}`;
        if (double) {
          assert.deepEqual(after.shown, ["Bat"], what);
          assert.match(after.box, /holy sage/, what);
          assert.notEqual(on[2], "camp", what);
          const third = keeps(downs.slice(1), counted.slice(1), after.appearedAt);
          assert.equal(after.guarded - guardedBefore, third ? 1 : 0, what);
        } else {
          assert.deepEqual([after.shown, after.box], [["camp"], null], what);
          assert.equal(after.guarded - guardedBefore, 0, what);
        }
        assert.deepEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});
