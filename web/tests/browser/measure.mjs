// Figures of the built page, printed, not tested: its files' sizes (as they are, and as the
// precompressed copies beside them), and the time from the start of the navigation to the
// greeting in Chromium on a slow mobile link (1.6 Mbit/s down, 750 kbit/s up, 150 ms latency),
// first visit (nothing cached) and after it (the service worker answers), the median of a few.
//
//     node web/tests/browser/measure.mjs build/web [RUNS]
import fs from "node:fs";
import path from "node:path";
import { launch } from "./browsers.mjs";
import { Host } from "./server.mjs";

const root = path.resolve(process.argv[2] || "build/web");
const runs = Number(process.argv[3] || 5);
const SLOW = { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 93750 };

function files(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === "screenshots" ? [] : files(file);
    return /\.(gz|br)$/.test(entry.name) ? [] : [file];
  });
}

function size(file) {
  return fs.existsSync(file) ? fs.statSync(file).size : NaN;
}

function kb(bytes) {
  return Number.isNaN(bytes) ? "-" : `${(bytes / 1024).toFixed(1)} KB`;
}

const all = files(root);
// What a host sends: the copy with the suffix where there is one, the file itself otherwise.
const sent = (file, suffix) => (suffix && fs.existsSync(file + suffix) ? size(file + suffix)
  : size(file));
const total = (suffix) => all.reduce((sum, file) => sum + sent(file, suffix), 0);
// The engine, on the way to the greeting, and the hint's module, loaded at the first hint, each
// under the name that holds its digest.
for (const stem of ["engine", "hint"]) {
  const name = fs.readdirSync(root).find((one) => new RegExp(`^${stem}\\.[0-9a-f]+\\.wasm$`)
    .test(one));
  console.log(`${name}: ${kb(size(path.join(root, name)))},` +
    ` gzip ${kb(size(path.join(root, name + ".gz")))},` +
    ` brotli ${kb(size(path.join(root, name + ".br")))}`);
}
console.log(`all ${all.length} files: ${kb(total(""))}, gzip ${kb(total(".gz"))},` +
  ` brotli ${kb(total(".br"))}`);

const host = new Host(root);
await host.start();
const browser = await launch("chromium");

async function greeting(page) {
  await page.waitForFunction(() => window.zarnith && window.zarnith.stats.loadMs > 0,
    { timeout: 60000 });
  return page.evaluate(() => window.zarnith.stats.loadMs);
}

async function once(repeat) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.emulateNetworkConditions", SLOW);
  await page.goto(host.url);
  let ms = await greeting(page);
  if (repeat) {
    // The worker keeps the game once it has started; a page without one has no next visit
    // of its own.
    const worker = await page
      .waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return Boolean(registration && registration.active && navigator.serviceWorker.controller);
      }, { timeout: 20000, polling: 50 })
      .then(() => true, () => false);
    if (!worker) {
      await context.close();
      return NaN;
    }
    await page.reload();
    ms = await greeting(page);
  }
  await context.close();
  return ms;
}

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [what, repeat] of [["first visit", false], ["next visit", true]]) {
  const times = [];
  for (let run = 0; run < runs; ++run) times.push(await once(repeat));
  console.log(`greeting on the slow link, ${what}: ${median(times).toFixed(0)} ms` +
    ` (median of ${runs}: ${times.map((t) => t.toFixed(0)).join(", ")})`);
}
await browser.close();
await host.stop();
