// axe-core, the accessibility checker, on every screen and every kind of box of the page, in
// Chromium: with Readable Colours on it finds nothing; with the game's declared colours nothing
// but the contrast of the captions drawn in those colours, each named below (and in the README's
// table of contrast).
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";
import { BROWSER, openTab, startHost } from "./session.mjs";
import { toMainMenu, winLevelOne } from "./page.mjs";

const AXE = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

// The captions whose declared colours read below 4.5:1 on the windows' grey, by the screen on
// show (axe's figures): the start screen's red fire (3.47:1), green wind (1.19) and yellow earth
// (1.07); the status screen's Fire, Wind and Earth in the same colours; the inventory's pink
// "Inventory" (1.34); the shop's orange "The Items' Shop" (1.39); the campaign's "Doube click the
// level you'll enter" in the highlight's blue (3.2) and its temples of fire, wind and Earth.
const DECLARED = {
  Start: ["Start.earth", "Start.fire", "Start.wind"],
  Stats: ["Stats.Label1", "Stats.Label3", "Stats.Label4"],
  inv: ["inv.Label1"],
  Shop: ["Shop.Label1"],
  camp: ["camp.Label1", "camp.Label4", "camp.Label5", "camp.Label6"],
};

// Runs axe on the page as it is; yields each rule broken, with the ids of the nodes that break
// it (the nearest holder with an id).
async function check(page) {
  await page.waitIdle();
  return page.run(async () => {
    const found = await window.axe.run(document, { resultTypes: ["violations"] });
    const broken = found.violations.map((rule) => ({
      rule: rule.id,
      nodes: rule.nodes.map((node) => {
        const at = document.querySelector(node.target[0]);
        const holder = at && (at.id ? at : at.closest("[id]"));
        return holder ? holder.id : node.target.join(" ");
      }).sort(),
    }));
    // Every rule is one axe ran, landmarks ("region") and the names of controls among them.
    const ran = [...found.passes, ...found.inapplicable, ...found.incomplete, ...found.violations]
      .map((rule) => rule.id);
    return { broken, ran: ["region", "button-name", "aria-dialog-name"].filter((r) => ran.includes(r)) };
  });
}

describe(`axe-core on every screen and box (${BROWSER})`, { skip: BROWSER !== "chromium" }, () => {
  let host;
  before(async () => {
    host = await startHost();
  });
  after(async () => {
    await host.stop();
  });

  // Plays through every screen and every kind of box, and runs axe at each: the greeting, the
  // start screen, the main menu and its three menus open, the status screen, the inventory,
  // the shop, How to play, the campaign, a battle's taunt, spell and strike, the victory, the
  // tower, About, Open Game's list, the hint, the continue question, the farewell and the end.
  async function everyScreen(page) {
    const seen = [];
    const at = async (where) => seen.push({ where, ...(await check(page)) });
    await page.waitBox("the greeting");
    await at("the greeting");
    await page.ok();
    await page.waitShown("Start");
    await at("Start");
    await page.click("Start.fire");
    await page.click("Start.ok");
    await page.waitShown("sel");
    await at("sel");
    for (const menu of ["sel.File", "sel.View", "sel.hel"]) {
      await page.click(menu);
      await page.until((id) => !document.getElementById(id).nextElementSibling.hidden,
        `the menu ${menu} open`, menu);
      await at(menu);
      await page.key("Escape");
    }
    for (const [screen, way, back] of [["Stats", "sel.sta", "Stats.back"],
      ["inv", "sel.i", "inv.Command1"], ["Shop", "sel.sh", "Shop.Command5"],
      ["Inst", "F1", "Inst.Command6"]]) {
      if (way === "F1") await page.key(way);
      else await page.click(way);
      await page.waitShown(screen);
      await at(screen);
      await page.click(back);
      await page.waitShown("sel");
    }
    const boxes = new Set();
    await winLevelOne(page, {
      onBattle: async () => {
        await at("Bat");
      },
      onBox: async (box) => {
        if (boxes.has(box[1])) return;
        boxes.add(box[1]);
        await at(`the box ${box[1]}`);
      },
    });
    await at("sel after the victory");
    await page.click("sel.cam");
    await page.waitShown("camp");
    await at("camp");
    await page.click("camp.Command1");
    await page.waitShown("sel");
    await page.click("sel.twr");
    await page.waitShown("towr");
    await at("towr");
    await page.click("towr.back");
    await page.waitShown("sel");
    await page.menu("sel.hel", "sel.about");
    await page.waitBox("About");
    await at("the box About");
    await page.ok();
    await page.key("F2");
    await page.waitBox("the hint");
    await at("the hint");
    await page.ok();
    await page.menu("sel.File", "sel.openGame");
    await page.waitBox("Open Game's list");
    await at("Open Game's list");
    await page.answer("Cancel");
    await page.page.reload();
    await page.until(() => Boolean(window.zarnith), "the page to start again");
    await page.waitBox("the greeting");
    await page.ok();
    await page.waitBox("the continue question");
    await at("the continue question");
    await page.answer("Yes");
    await page.waitShown("sel");
    await page.menu("sel.File", "sel.Exit");
    await page.waitBox("the farewell");
    await at("the farewell");
    await page.ok();
    await page.until(() => !document.getElementById("ended").hidden, "the end");
    await at("the end");
    return seen;
  }

  for (const readable of [false, true]) {
    test(`${readable ? "Readable Colours" : "the declared colours"}`, async () => {
      const { browser, page } = await openTab({ width: 1280, height: 1024 });
      try {
        await page.page.evaluateOnNewDocument(fs.readFileSync(AXE, "utf8"));
        if (readable) {
          await page.page.evaluateOnNewDocument(() =>
            localStorage.setItem("zarnith.readableColours", "1"));
        }
        await page.load(host.url);
        const seen = await everyScreen(page);
        const wanted = ({ where }) => {
          const declared = readable ? undefined : DECLARED[where.split(" ")[0]];
          return declared ? [{ rule: "color-contrast", nodes: declared }] : [];
        };
        assert.deepEqual(seen.map(({ where, broken }) => ({ where, broken })),
          seen.map(({ where }) => ({ where, broken: wanted({ where }) })));
        for (const { where, ran } of seen)
          assert.deepEqual(ran, ["region", "button-name", "aria-dialog-name"], where);
        assert.deepEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});
