// One input a round in the page: two real presses 0 ms apart on "Give EXP here" at maximum MP
// 24 (keys typed at once in Firefox) reach the game one round apart, so the watcher closes the button at 25 before the second,
// where the game once took both and stood at 26, a game that no saved game admits. The game is
// the walkthrough's, played by the console up to there and continued in the page from its
// autosave; the page's autosave afterwards loads in the console.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { BROWSER, ROOT, openTab, startHost } from "./session.mjs";

// The console's signature tool plays a script to its end, `save` and `load` lines included:
// the native one where the tests are given it, else the page's own engine under Node.
function playScript(text) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "zarnith-pace-"));
  const script = path.join(folder, "script.zs");
  fs.writeFileSync(script, text);
  const native = process.env.ZARNITH_NATIVE_SIGNATURE;
  const wasm = process.env.ZARNITH_WASM_SIGNATURE ||
    path.join(ROOT, "build/web-cmake/zarnith-signature.js");
  const [program, args] = native ? [native, [script]] : [process.execPath, [wasm, script]];
  try {
    return { folder, said: execFileSync(program, args, { cwd: folder, encoding: "utf8" }) };
  } catch (error) {
    return { folder, said: `${error.stdout}${error.stderr}`, failed: true };
  }
}

// The walkthrough's first lines and `then`, played and saved where they rest.
function savedAt(lines, then) {
  const walkthrough = fs.readFileSync(path.join(ROOT, "tests/scripts/walkthrough.zs"), "utf8");
  const script = walkthrough.split("\n").slice(0, lines).join("\n") +
    `\ntick 5\n${then}save game.zsave\n`;
  const { folder, said, failed } = playScript(script);
  assert.ok(!failed, `the console saves the game: ${said.slice(-300)}`);
  return fs.readFileSync(path.join(folder, "game.zsave"), "utf8");
}

function caption(saved, control) {
  const found = saved.match(new RegExp(`^${control.replace(".", "\\.")} "([^"]*)"`, "m"));
  return found ? found[1] : null;
}

describe(`one input a round (${BROWSER})`, () => {
  let host;
  let mp24;
  before(async () => {
    host = await startHost();
    mp24 = savedAt(1685, "key Stats Backtab\nexpect focus Stats.MPE\n");
  });
  after(async () => {
    await host.stop();
  });

  test("two presses 0 ms apart on Give EXP at maximum MP 24 stop at 25", async () => {
    const { browser, page } = await openTab();
    try {
      await page.page.evaluateOnNewDocument((text) => {
        // The game's page alone holds the game's storage (not the blank page before it).
        if (!location.protocol.startsWith("http")) return;
        if (!sessionStorage.getItem("zarnith.test.seeded")) {
          localStorage.setItem("zarnith.autosave", text);
          sessionStorage.setItem("zarnith.test.seeded", "1");
        }
      }, mp24);
      await page.load(host.url);
      await page.waitBox("the greeting");
      await page.ok();
      const question = await page.waitBox("the continue question");
      assert.match(question[2], /^Continue the last game\?/);
      await page.key("Enter");
      await page.waitShown("Stats");
      assert.equal(await page.caption("Stats.MP"), "24");
      // Chromium dates each press (both at one time); Firefox's input over WebDriver BiDi comes
      // a few milliseconds apart at best (keys typed at once: Space twice on the framed button,
      // 6 ms apart here), where a round of the page's clock may come between anyway.
      let downs;
      if (BROWSER === "chromium") {
        ({ downs } = await page.pressRepeatedly('[id="Stats.MPE"]', 0));
      } else {
        await page.run(() => {
          window.zarnithTestKeys = [];
          window.addEventListener("keydown", (event) => window.zarnithTestKeys.push(event.timeStamp),
            true);
        });
        await page.page.keyboard.type("  ");
        downs = await page.until(() => window.zarnithTestKeys.length >= 2 && window.zarnithTestKeys,
          "the two keys");
      }
      await page.waitIdle();
      const autosave = await page.until(() => {
        const text = localStorage.getItem("zarnith.autosave");
        return text && text.includes('Stats.MX "100%"') && text;
      }, "the autosave with maximum MP complete");
      await page.screenshot(`pace-give-exp-${BROWSER}`);
      const what = `the two inputs ${(downs[1] - downs[0]).toFixed(1)} ms apart`;
      assert.equal(await page.caption("Stats.MP"), "25", what);
      assert.equal(caption(autosave, "Stats.MP"), "25", what);
      assert.equal(await page.isEnabled("Stats.MPE"), false, what);
      const kept = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "zarnith-pace-")),
        "autosave.zsave");
      fs.writeFileSync(kept, autosave);
      const loaded = playScript(`load ${kept}\n`);
      assert.ok(!loaded.failed, `the page's autosave loads: ${loaded.said}`);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});
