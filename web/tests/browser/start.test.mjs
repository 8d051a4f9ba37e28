// How the page starts and ends, as a player meets it: in a frame that may not fetch the game it
// says why; the greeting's OK is framed as the focus from the first load; after the farewell the
// focus is on Play again; and a tab whose game another tab took over says so, not that the game
// is over.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { BROWSER, openTab, startHost } from "./session.mjs";
import { Page, toMainMenu } from "./page.mjs";

const SANDBOXED = "Zarnith could not start: it is in a sandboxed frame without " +
  "allow-same-origin, whose origin cannot fetch the game's engine";
const GAME_OVER = "The game is over. Thanks for playing Zarnith!";
const TAKEN_OVER = "This game was taken over by another window of Zarnith, where it is kept " +
  "and goes on.";

// The end page's words, and what has the focus.
function ending() {
  const ended = document.getElementById("ended");
  return !ended.hidden && [ended.querySelector("p").textContent, document.activeElement.id];
}

describe(`the page's start and end (${BROWSER})`, () => {
  let host;
  before(async () => {
    host = await startHost();
  });
  after(async () => {
    await host.stop();
  });

  test("in a sandboxed frame without allow-same-origin it says why it cannot start", async () => {
    const { browser, page } = await openTab();
    try {
      await page.page.setContent(
        `<iframe sandbox="allow-scripts" src="${host.url}" width="800" height="600"></iframe>`);
      const frame = await (async () => {
        for (let tries = 0; tries < 300; ++tries) {
          const found = page.page.frames().find((one) => one.url().startsWith(host.url));
          if (found) return found;
          await new Promise((resolve) => setTimeout(resolve, 20));
        }
        throw new Error("no frame of the game");
      })();
      const status = await frame.waitForFunction(() => {
        const node = document.getElementById("status");
        return node && node.textContent.startsWith("Zarnith could not start") &&
          node.textContent;
      }, { timeout: 30000, polling: 50 });
      assert.equal(await status.jsonValue(), SANDBOXED);
    } finally {
      await browser.close();
    }
  });

  test("the greeting's OK is framed at once, and after the farewell Play again", async () => {
    const { browser, page } = await openTab();
    try {
      await page.load(host.url);
      await page.waitBox("the greeting");
      const framed = await page.until(() => {
        const ok = document.querySelector("dialog.box[open] .box-ok");
        const style = getComputedStyle(ok);
        return document.activeElement === ok &&
          [style.outlineStyle, parseFloat(style.outlineWidth)];
      }, "the focus on the greeting's OK");
      assert.notEqual(framed[0], "none");
      assert.ok(framed[1] >= 2, `the focus frame of the greeting's OK: ${framed}`);
      await page.key("Enter");
      await page.waitShown("Start");
      await page.settle("#Start .window-close");
      await page.press("#Start .window-close");
      await page.waitBox("the farewell");
      await page.key("Enter");
      assert.deepEqual(await page.until(ending, "the end"), [GAME_OVER, "again"]);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("a tab whose game another tab took over says so", async () => {
    const { browser, page } = await openTab();
    try {
      await page.load(host.url);
      await toMainMenu(page);
      const other = new Page(await browser.newPage());
      await other.load(host.url);
      await other.waitBox("the greeting");
      await other.ok();
      await other.answer("Take Over");
      // The first tab keeps the game, says why it stops, and then that it was taken over.
      const [, , told] = await page.waitBox("the take-over");
      assert.match(told, /^This game has been taken over by another window of Zarnith/);
      await page.ok();
      assert.deepEqual(await page.until(ending, "the end"), [TAKEN_OVER, "again"]);
      assert.deepEqual([...page.errors, ...other.errors], []);
    } finally {
      await browser.close();
    }
  });
});
