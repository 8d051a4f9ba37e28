// What every browser test starts from: the built page on a host of its own, a fresh browser,
// and a tab of the size asked for, with a finger or the mouse.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { BROWSER, launch } from "./browsers.mjs";
import { Host } from "./server.mjs";
import { Page } from "./page.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
export const ROOT = path.resolve(HERE, "../../..");
export const BUILT = path.resolve(process.env.ZARNITH_PAGE || path.join(ROOT, "build/web"));
// The page's files as the build wrote them, before it published them under their digests.
export const PAGE_FILES = path.resolve(process.env.ZARNITH_PAGE_FILES ||
  path.join(ROOT, "build/web-cmake/page-files"));

export async function startHost(root = BUILT) {
  const host = new Host(root);
  await host.start();
  return host;
}

// A tab in a fresh browser, `width` by `height` CSS pixels; with touch, the browser reports a
// touch screen and the tests press with a finger.
export async function openTab({ width = 1000, height = 900, touch = false } = {}) {
  const browser = await launch();
  const [tab] = await browser.pages();
  const page = tab || (await browser.newPage());
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
  return { browser, page: new Page(page, { touch }) };
}

export { BROWSER };
