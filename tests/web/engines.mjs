// The three browser engines the page is tested in, chosen by KRALLO_BROWSER: "chromium" (the
// default; headless, WebGL through SwiftShader, over the DevTools protocol), "firefox" (Debian's
// firefox-esr over WebDriver BiDi) and "webkit" (WebKitGTK's MiniBrowser over W3C WebDriver).
// Firefox and WebKit draw on the X display of DISPLAY: headless Firefox has no WebGL on a machine
// without a GPU, and MiniBrowser has no headless mode. Each browser keeps everything in the
// profile folder it is given, its caches too, so that nothing goes to the home folder.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { startWebKit } from './webkit.mjs';

export const engine = process.env.KRALLO_BROWSER || 'chromium';
export const chromium = process.env.KRALLO_CHROMIUM || '/usr/bin/chromium';
export const firefox = process.env.KRALLO_FIREFOX || '/usr/bin/firefox-esr';

if (!['chromium', 'firefox', 'webkit'].includes(engine)) {
  throw new Error(`KRALLO_BROWSER names no engine of the tests: ${engine}`);
}

// A home, data, cache and settings folder inside the profile, for a browser's environment.
function homeIn(profile) {
  const env = { ...process.env };
  for (const [name, folder] of [['HOME', 'home'], ['XDG_DATA_HOME', 'data'], ['XDG_CACHE_HOME', 'cache'],
    ['XDG_CONFIG_HOME', 'config']]) {
    env[name] = path.join(profile, folder);
    fs.mkdirSync(env[name], { recursive: true });
  }
  return env;
}

// A browser of the chosen engine with its own profile. `chromiumArgs` are flags for Chromium's
// command line, which the other engines do without.
export async function startBrowser(profile, chromiumArgs = []) {
  if (engine === 'webkit') {
    return startWebKit(homeIn(profile));
  }
  if (engine === 'firefox') {
    // The profile's own folders go beside the one Firefox is given.
    return puppeteer.launch({
      browser: 'firefox', executablePath: firefox, headless: false, userDataDir: path.join(profile, 'firefox'),
      env: homeIn(profile),
    });
  }
  // Chromium without a GPU: WebGL through SwiftShader, nothing fetched from outside.
  const args = [
    '--headless', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`, ...chromiumArgs,
  ];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
  }
  return puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile, env: homeIn(profile) });
}
