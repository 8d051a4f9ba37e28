// The two browsers that Debian installs, started headless through puppeteer-core: Chromium over
// the DevTools protocol, Firefox ESR over WebDriver BiDi. Neither is downloaded: each is the
// program the system installed.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const PROGRAMS = {
  chromium: {
    browser: "chrome",
    executablePath: "/usr/bin/chromium",
    args: [
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
    ],
  },
  firefox: {
    browser: "firefox",
    executablePath: "/usr/bin/firefox-esr",
    args: [],
  },
};

export const BROWSER = process.env.ZARNITH_BROWSER || "chromium";

export function available(name = BROWSER) {
  return Boolean(PROGRAMS[name]) && fs.existsSync(PROGRAMS[name].executablePath);
}

// A fresh browser with a profile of its own, so that no test sees another's storage or workers.
export async function launch(name = BROWSER) {
  const program = PROGRAMS[name];
  if (!program) throw new Error(`no such browser: ${name}`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `zarnith-${name}-`));
  const browser = await puppeteer.launch({
    ...program,
    headless: true,
    userDataDir: profile,
    defaultViewport: null,
    protocolTimeout: 60000,
  });
  profiles.push(profile);
  return browser;
}

// The profiles go once the browsers have gone, when the tests end.
const profiles = [];
process.on("exit", () => {
  for (const profile of profiles) {
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 3 });
    } catch {
      // A browser that is still closing keeps a file open; the system's temporary folder
      // clears it later.
    }
  }
});
