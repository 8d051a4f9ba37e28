// The game as an app: after one visit it starts with no network, from the copy that its
// service worker keeps; a new version replaces that copy whole; and the browser finds a web app
// manifest that makes it installable.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { BROWSER, BUILT, ROOT, openTab, startHost } from "./session.mjs";
import { GREETING, toMainMenu } from "./page.mjs";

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

// Waits until the page is in the hands of its worker and the worker's cache holds every file.
async function kept(page, { cache, files }) {
  await page.until(async (name, count) => {
    if (!navigator.serviceWorker.controller) return false;
    const names = (await caches.keys()).filter((one) => one.startsWith("zarnith-"));
    if (names.length !== 1 || names[0] !== name) return false;
    return (await (await caches.open(name)).keys()).length === count;
  }, `the cache ${cache} to hold all ${files.length} files`, cache, files.length);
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

  test("a new version replaces the kept one whole", async () => {
    const host = await startHost(folder);
    const { browser, page } = await openTab();
    const next = copyOfPage();
    try {
      await page.load(host.url);
      const old = worker(folder);
      await kept(page, old);
      // The next version: a page and a style of its own, and its worker built as the build
      // writes it, with its compressed copies.
      const index = path.join(next, "index.html");
      fs.writeFileSync(index, fs.readFileSync(index, "utf8")
        .replace("</head>", '<meta name="zarnith-next" content="the next version">\n</head>'));
      fs.appendFileSync(path.join(next, "zarnith.css"), "/* the next version */\n");
      const version = old.cache.replace(/^zarnith-/, "").replace(/-[0-9a-f]+$/, "");
      execFileSync("cmake", [`-DPAGE=${next}`, `-DVERSION=${version}`,
        `-DTEMPLATE=${path.join(ROOT, "web/sw.js.in")}`, "-P",
        path.join(ROOT, "web/offline.cmake")]);
      execFileSync("cmake", [`-DPAGE=${next}`, "-DGZIP=gzip", "-DBROTLI=brotli", "-P",
        path.join(ROOT, "web/compress.cmake")]);
      const fresh = worker(next);
      assert.notEqual(fresh.cache, old.cache);
      host.root = next;
      // The next load finds the new version and keeps it in place of the old, whole...
      await page.page.reload();
      await page.until(() => Boolean(window.zarnith), "the game to start");
      await kept(page, fresh);
      // ...and the load after it is the new version, every file of it.
      await page.page.reload();
      await page.until(() => Boolean(window.zarnith), "the new version to start");
      assert.ok(await page.run(() => Boolean(document.querySelector('meta[name="zarnith-next"]'))),
        "the page is still the old version");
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
      }, fresh.cache, fresh.files);
      assert.deepEqual(differing, [], "files kept that are not the new version's");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      await host.stop();
      fs.rmSync(next, { recursive: true, force: true });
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
