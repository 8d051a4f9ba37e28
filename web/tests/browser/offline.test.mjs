// The game as an app: after one visit it starts with no network, from the copy that its
// service worker keeps; a new version replaces that copy whole, while a page of the version
// before that is left open goes on with its own version's files, on a host that sends no
// cache headers; and the browser finds a web app manifest that makes it installable.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { BROWSER, BUILT, PAGE_FILES, ROOT, openTab, startHost } from "./session.mjs";
import { GREETING, Page, toMainMenu } from "./page.mjs";

// The cache and the files that the build's service worker names.
function worker(folder) {
  const text = fs.readFileSync(path.join(folder, "sw.js"), "utf8");
  const version = text.match(/const CACHE = `\$\{PREFIX\}([^`]+)`/)[1];
  const files = JSON.parse(text.match(/const FILES = (\[.*\]);/)[1]);
  return { cache: `zarnith-${version}`, files };
}

// A copy of the built page, for a host that a test may change.
function copyOfPage() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "zarnith-page-"));
  fs.cpSync(BUILT, folder, { recursive: true, filter: (from) => !from.includes("screenshots") });
  return folder;
}

// A version of the page, published as the build publishes it, from the build's files with
// `mark` in the page, its styles and the hint's module, so that a test can tell which version
// each of them came from.
function publish(mark) {
  const files = fs.mkdtempSync(path.join(os.tmpdir(), "zarnith-files-"));
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `zarnith-version-${mark}-`));
  fs.cpSync(PAGE_FILES, files, { recursive: true });
  const index = path.join(files, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8")
    .replace("</head>", `<meta name="zarnith-test-version" content="${mark}">\n</head>`));
  fs.appendFileSync(path.join(files, "zarnith.css"),
    `:root { --zarnith-test-version: "${mark}"; }\n`);
  fs.appendFileSync(path.join(files, "hint.js"), `\nwindow.zarnithTestHint = "${mark}";\n`);
  const version = worker(BUILT).cache.replace(/^zarnith-/, "").replace(/-[0-9a-f]+$/, "");
  execFileSync("cmake", [`-DFILES=${files}`, `-DPAGE=${folder}`, `-DVERSION=${version}`,
    `-DTEMPLATE=${path.join(ROOT, "web/sw.js.in")}`, "-P", path.join(ROOT, "web/offline.cmake")]);
  fs.rmSync(files, { recursive: true, force: true });
  return folder;
}

// The game's caches: one a version, and the worker's notes of the pages open.
const versionCaches = async () =>
  (await caches.keys()).filter((one) => one.startsWith("zarnith-") && one !== "zarnith-pages");

// Waits until the page is in the hands of a worker whose cache holds every file of the
// version, beside the caches of the versions in `also` at most.
async function kept(page, { cache, files }, also = []) {
  await page.until(async (name, count, others) => {
    if (!navigator.serviceWorker.controller) return false;
    const registration = await navigator.serviceWorker.getRegistration();
    if (registration.installing || registration.waiting) return false;
    const names = (await caches.keys()).filter((one) => one.startsWith("zarnith-") &&
      one !== "zarnith-pages");
    if (!names.includes(name) || names.some((one) => one !== name && !others.includes(one)))
      return false;
    return (await (await caches.open(name)).keys()).length === count;
  }, `the cache ${cache} to hold all ${files.length} files`, cache, files.length, also);
}

// Python's own server, as scripts/web serves the page: it sends no cache headers, so a browser
// may keep any file as long as it sees fit. It serves the folder that `current` links to.
class PlainHost {
  constructor() {
    this.home = fs.mkdtempSync(path.join(os.tmpdir(), "zarnith-host-"));
    this.current = path.join(this.home, "current");
  }

  serve(folder) {
    fs.rmSync(this.current, { force: true });
    fs.symlinkSync(folder, this.current);
  }

  async start() {
    this.server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "0",
      "--directory", this.current], { stdio: ["ignore", "pipe", "ignore"] });
    this.port = await new Promise((resolve, reject) => {
      let said = "";
      this.server.stdout.on("data", (data) => {
        said += data;
        const port = said.match(/port (\d+)/);
        if (port) resolve(Number(port[1]));
      });
      this.server.on("exit", () => reject(new Error(`the server stopped: ${said}`)));
    });
    this.url = `http://127.0.0.1:${this.port}/`;
  }

  stop() {
    this.server.kill();
    fs.rmSync(this.home, { recursive: true, force: true });
  }
}

// Which version the page on show is, by its page, its styles and, once loaded, its hint's
// module; and every file it has loaded that is not in that version's list.
async function versionOnShow(page, versions) {
  const seen = await page.run(() => ({
    page: document.querySelector('meta[name="zarnith-test-version"]').content,
    styles: getComputedStyle(document.documentElement)
      .getPropertyValue("--zarnith-test-version").trim().replace(/"/g, ""),
    hint: window.zarnithTestHint || null,
    loaded: performance.getEntriesByType("resource")
      .map((entry) => new URL(entry.name))
      .filter((address) => address.origin === location.origin)
      .map((address) => address.pathname.slice(1)),
  }));
  const files = versions[seen.page].files;
  return { ...seen, foreign: seen.loaded.filter((name) => !files.includes(name)) };
}

// From the greeting of a page to a screen with no box, as a player answers: OK, Yes to
// continue, and a new game without autosaves where another tab holds the game.
async function toPlay(page) {
  await page.waitBox("the greeting");
  await page.ok();
  const next = await page.until(() => {
    if (window.zarnith.clock.running) return false;
    const open = [...document.querySelectorAll("dialog.box[open]")];
    const d = open[open.length - 1];
    if (!d) return [...document.querySelectorAll(".window")].some((w) => !w.hidden) && "none";
    return [...d.querySelectorAll(".box-buttons button")].map((b) => b.textContent).join("|");
  }, "a question or a screen");
  if (next.includes("Play Without Autosaves")) await page.answer("Play Without Autosaves");
  else if (next.includes("Yes")) await page.answer("Yes");
  if ((await page.shown()).includes("Start")) {
    await page.click("Start.water");
    await page.click("Start.ok");
  }
  await page.waitShown("sel");
}

// Help > Hint by its key: the box that answers, and which hint's module answered.
async function hint(page) {
  await page.waitIdle();
  await page.key("F2");
  const [, , text] = await page.waitBox("the hint");
  await page.ok();
  return text;
}

describe(`the game offline and as an app (${BROWSER})`, () => {
  let folder;
  before(() => {
    folder = copyOfPage();
  });
  after(() => {
    fs.rmSync(folder, { recursive: true, force: true });
  });

  test("after one visit it plays with no network", async () => {
    const host = await startHost(folder);
    const { browser, page } = await openTab();
    try {
      await page.load(host.url);
      await kept(page, worker(folder));
      await host.stop();
      await page.page.reload();
      await page.until(() => Boolean(window.zarnith), "the game to start offline");
      assert.deepEqual(await toMainMenu(page), GREETING);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });

  test("every file the page loads is named after its bytes, but the names browsers ask for", () => {
    const { files } = worker(BUILT);
    const fixed = files.filter((name) => !/\.[0-9a-f]{10}\.[a-z]+$/.test(name));
    assert.deepEqual(fixed.sort(), ["./", "favicon.ico", "index.html", "manifest.webmanifest"]);
    for (const name of files.filter((one) => !fixed.includes(one))) {
      const digest = crypto.createHash("sha256")
        .update(fs.readFileSync(path.join(BUILT, name))).digest("hex");
      assert.equal(name.match(/\.([0-9a-f]{10})\.[a-z]+$/)[1], digest.slice(0, 10), name);
    }
    // The page names only files of its own version, and the published table every one of them.
    const index = fs.readFileSync(path.join(BUILT, "index.html"), "utf8");
    const named = [...index.matchAll(/(?:src|href)="([^"]+)"/g)].map((match) => match[1]);
    assert.deepEqual(named.filter((name) => !files.includes(name)), []);
    const table = JSON.parse(index.match(/window\.zarnithFile = .*\((\{.*\})\);/)[1]);
    assert.deepEqual(Object.values(table).sort(),
      files.filter((name) => !fixed.includes(name)).sort());
  });

  test("a page left open across an update loads only its own version's files", async () => {
    const versions = { 1: null, 2: null };
    const folders = { 1: publish("1"), 2: publish("2") };
    for (const mark of ["1", "2"]) versions[mark] = worker(folders[mark]);
    // Version 2 is written after version 1 was visited, as a host says it (in whole seconds):
    // a worker's script no newer than the one the browser has is "not modified".
    const later = fs.statSync(path.join(folders[1], "sw.js")).mtimeMs / 1000 + 2;
    for (const name of ["sw.js", ...versions[2].files.filter((one) => one !== "./")])
      fs.utimesSync(path.join(folders[2], name), later, later);
    assert.notEqual(versions[1].cache, versions[2].cache);
    const host = new PlainHost();
    host.serve(folders[1]);
    await host.start();
    const { browser, page } = await openTab();
    let second = null;
    try {
      const whole = async (tab, mark, what) => {
        const seen = await versionOnShow(tab, versions);
        assert.deepEqual([seen.page, seen.styles, seen.foreign], [mark, mark, []],
          `${what}: ${JSON.stringify(seen)}`);
        return seen;
      };
      await page.load(host.url);
      await toPlay(page);
      await kept(page, versions[1]);
      // A second tab, left open across the update.
      second = new Page(await browser.newPage());
      await second.load(host.url);
      await toPlay(second);
      await whole(second, "1", "the second tab");
      // Version 2 is published; the next load is still version 1, whole, and its worker
      // makes way for version 2's.
      host.serve(folders[2]);
      await page.page.reload();
      await page.until(() => Boolean(window.zarnith), "the game to start");
      await toPlay(page);
      await whole(page, "1", "the load after the update");
      await kept(page, versions[2], [versions[1].cache]);
      // Both pages of version 1 ask for the hint's module now, and get version 1's.
      for (const [tab, what] of [[page, "the reloaded tab"], [second, "the second tab"]]) {
        const said = await hint(tab);
        assert.doesNotMatch(said, /^No hint now/, `${what}: ${said}`);
        const seen = await whole(tab, "1", `${what}'s hint`);
        assert.equal(seen.hint, "1", `${what} ran another version's hint`);
      }
      await second.page.close();
      second = null;
      // Each load from now on is version 2, whole, hint and all; and no cache of version 1 is
      // left once no page of it is.
      for (let load = 0; load < 3; ++load) {
        await page.page.reload();
        await page.until(() => Boolean(window.zarnith), "the new version to start");
        await toPlay(page);
        await whole(page, "2", `load ${load + 1} of version 2`);
      }
      assert.doesNotMatch(await hint(page), /^No hint now/);
      assert.equal((await whole(page, "2", "version 2's hint")).hint, "2");
      assert.deepEqual(await page.run(versionCaches), [versions[2].cache]);
      // What the worker keeps is version 2's every byte.
      const differing = await page.run(async (name, files) => {
        const cache = await caches.open(name);
        const wrong = [];
        for (const file of files) {
          const kept = await cache.match(file);
          const served = await fetch(file, { cache: "no-store" });
          const [a, b] = await Promise.all([kept.arrayBuffer(), served.arrayBuffer()]);
          const same = a.byteLength === b.byteLength &&
            new Uint8Array(a).every((byte, i) => byte === new Uint8Array(b)[i]);
          if (!same) wrong.push(file);
        }
        return wrong;
      }, versions[2].cache, versions[2].files);
      assert.deepEqual(differing, [], "files kept that are not the new version's");
      assert.deepEqual([...page.errors, ...(second ? second.errors : [])], []);
    } finally {
      await browser.close();
      host.stop();
      for (const one of Object.values(folders)) fs.rmSync(one, { recursive: true, force: true });
    }
  });

  test("the manifest makes it an app, with the game's icons", async () => {
    const host = await startHost(folder);
    const { browser, page } = await openTab();
    try {
      await page.load(host.url);
      await kept(page, worker(folder));
      const manifest = await page.run(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const manifest = await (await fetch(link.href)).json();
        const icons = [];
        for (const icon of manifest.icons) {
          const image = new Image();
          image.src = new URL(icon.src, link.href).href;
          await image.decode();
          icons.push([icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`]);
        }
        const favicon = await fetch("/favicon.ico");
        return { ...manifest, icons, favicon: [favicon.status, favicon.headers.get("content-type")] };
      });
      assert.equal(manifest.name, "Zarnith");
      assert.equal(manifest.display, "standalone");
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      for (const [sizes, drawn] of manifest.icons) {
        if (sizes !== "any") assert.equal(drawn, sizes);
      }
      assert.deepEqual(manifest.favicon, [200, "image/x-icon"]);
      if (BROWSER === "chromium") {
        const cdp = await page.page.createCDPSession();
        const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, []);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      await host.stop();
    }
  });
});
