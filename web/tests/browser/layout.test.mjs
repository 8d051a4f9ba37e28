// Where windows and boxes lie: a window moves with its title bar and the next window opens
// where it was left, kept on the screen; a box moves too; and when the screen turns, the
// window on show fits it again.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { BROWSER, openTab, startHost } from "./session.mjs";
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
