// The game's page in a browser of any of the tests' engines (engines.mjs), driven with real
// input through the browser, and read back from screenshots. Positions are the game's own
// coordinates: x from -1 (left) to 1 (right), y from -1 (bottom) to 1 (top) across the canvas,
// whatever its size (800 × 600 on the desktop); pictures have the screen's device pixels.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { serve } from '../../web/serve.mjs';
import { startBrowser } from './engines.mjs';

export { chromium, engine, startBrowser } from './engines.mjs';

// What both test drivers rely on (the pointer's cross-hair, the step aside, the double-click rule).
const facts = JSON.parse(fs.readFileSync(new URL('../support/driver_facts.json', import.meta.url), 'utf8'));

const shotFolder = process.env.KRALLO_WEB_SCREENSHOTS || '';

export function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'krallo-web-profile-'));
}

// Stops a server of the site at once, its open connections too.
export function stopServer(server) {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

// A site served on a free port of this machine and a browser with a profile of its own, as each
// test file opens them before its steps; close() ends all three.
export async function openSite(site, extraArgs = []) {
  const server = await serve(site, 0);
  const profile = freshProfile();
  let browser;
  try {
    browser = await startBrowser(profile, extraArgs);
  } catch (error) {
    // Nothing of the visit is left behind to keep the test's process alive.
    await stopServer(server);
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    server,
    url: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      await browser.close();
      if (server.listening) {
        await stopServer(server);
      }
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// What the service worker keeps once it is ready: the names of the caches, and each file of the
// one cache with its size.
export function keptBuild(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    const files = [];
    for (const request of await cache.keys()) {
      const bytes = (await (await cache.match(request)).arrayBuffer()).byteLength;
      files.push({ file: new URL(request.url).pathname.slice(1), bytes });
    }
    return { names, files };
  });
}

// A file of the program's working folder in the page, as bytes. It comes over as base64 text:
// an array of numbers would be a remote value per byte over WebDriver BiDi, seconds per frame.
export async function fileInPage(page, file) {
  const text = await page.evaluate((name) => {
    const bytes = Module.FS.readFile(name);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }, file);
  return Buffer.from(text, 'base64');
}

export class Picture {
  constructor(png) {
    this.width = png.width;
    this.height = png.height;
    this.data = png.data;
  }

  channel(x, y, c) {
    return this.data[(y * this.width + x) * 4 + c];
  }

  // The share of pixels in a box (pixel bounds, right and bottom excluded) that pass `test`.
  share(left, top, right, bottom, test) {
    let passed = 0;
    let all = 0;
    for (let y = Math.max(top, 0); y < Math.min(bottom, this.height); ++y) {
      for (let x = Math.max(left, 0); x < Math.min(right, this.width); ++x) {
        ++all;
        passed += test(this.channel(x, y, 0), this.channel(x, y, 1), this.channel(x, y, 2)) ? 1 : 0;
      }
    }
    return all === 0 ? 0 : passed / all;
  }
}

export class GamePage {
  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.width = 800;
    this.height = 600;
    this.pixelRatio = 1;
    this.lastPicture = null;
    // Where the pointer was sent last, and the last press, in the page's pixels.
    this.pointer = null;
    this.lastPress = null;
  }

  // `viewport` as puppeteer takes it; by default a desktop window in which the stage, the largest
  // 4:3 box under the title bar, is 800 × 600. `pageOptions` as browser.newPage takes them
  // ({ type: 'window' } for a window of its own).
  static async open(browser, url, viewport = { width: 1000, height: 700 }, pageOptions = undefined) {
    const page = await browser.newPage(pageOptions);
    await page.setViewport(viewport);
    const game = new GamePage(page, url);
    game.errors = [];
    page.on('pageerror', (error) => game.errors.push(error.message));
    await page.goto(url);
    await game.waitUntilRunning();
    return game;
  }

  async reload() {
    // A new game: it has seen neither the pointer nor a press yet.
    this.pointer = null;
    this.lastPress = null;
    await this.page.reload();
    await this.waitUntilRunning();
  }

  // Waits until the page says that the game runs, and checks that it says so only once the
  // game's window is on the stage: the layer hides the canvas when the window is made and shows
  // it (its style's visibility) when the window is shown, and a hidden canvas passes the
  // pointer's moves to the stage under it. The state is looked at in the task that changes it.
  async waitUntilRunning() {
    const hidden = await this.page.evaluate(() => new Promise((resolve, reject) => {
      const look = () => {
        const state = document.body.dataset.state;
        if (state === 'loading') {
          return false;
        }
        observer.disconnect();
        clearTimeout(bound);
        if (state === 'running') {
          resolve(document.getElementById('canvas').style.visibility !== 'visible');
        } else {
          reject(new Error(`the page is "${state}", not running`));
        }
        return true;
      };
      const observer = new MutationObserver(look);
      const bound = setTimeout(() => {
        observer.disconnect();
        reject(new Error('the page is not running after 60 s'));
      }, 60000);
      if (!look()) {
        observer.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
      }
    }));
    if (hidden) {
      throw new Error('the page says "running" while the game\'s window is hidden');
    }
    await this.measure();
  }

  // Where the canvas is on the page, in CSS pixels, and the screen's pixels per CSS pixel.
  async measure() {
    const box = await this.page.evaluate(() => {
      const { x, y, width, height } = document.getElementById('canvas').getBoundingClientRect();
      return { x, y, width, height, ratio: window.devicePixelRatio };
    });
    this.left = Math.round(box.x);
    this.top = Math.round(box.y);
    this.width = Math.round(box.width);
    this.height = Math.round(box.height);
    this.pixelRatio = box.ratio;
  }

  // A position in the pictures (device pixels of the canvas).
  pixelX(x) {
    return Math.round(((x + 1) / 2) * this.width * this.pixelRatio);
  }

  pixelY(y) {
    return Math.round(((1 - y) / 2) * this.height * this.pixelRatio);
  }

  // A position on the page (CSS pixels), where input goes.
  pageX(x) {
    return this.left + ((x + 1) / 2) * this.width;
  }

  pageY(y) {
    return this.top + ((1 - y) / 2) * this.height;
  }

  // The share of pixels at least `floor` bright in all three channels, in a box in game units.
  brightIn(picture, left, bottom, right, top, floor) {
    return picture.share(this.pixelX(left), this.pixelY(top), this.pixelX(right), this.pixelY(bottom),
      (r, g, b) => r >= floor && g >= floor && b >= floor);
  }

  async capture() {
    const png = await this.page.screenshot({
      clip: { x: this.left, y: this.top, width: this.width, height: this.height },
    });
    this.lastPicture = png;
    return new Picture(PNG.sync.read(Buffer.from(png)));
  }

  saveScreenshot(name) {
    if (shotFolder && this.lastPicture) {
      fs.mkdirSync(shotFolder, { recursive: true });
      fs.writeFileSync(path.join(shotFolder, `${name}.png`), this.lastPicture);
    }
  }

  // Resolves after the page has shown `count` more frames. The game draws one frame per
  // animation frame, so this is how long a press must be held for the game to see it.
  // A page that stops drawing fails the wait after 20 s rather than hanging the test.
  frames(count = 2) {
    return this.page.evaluate((n) => new Promise((resolve, reject) => {
      const stalled = setTimeout(() => reject(new Error('the page shows no new frames')), 20000);
      const step = () => {
        if (--n <= 0) {
          clearTimeout(stalled);
          resolve();
        } else {
          requestAnimationFrame(step);
        }
      };
      requestAnimationFrame(step);
    }), count);
  }

  // Polls the screen until `seen(picture)` holds; false when `seconds` pass first, after
  // keeping the last screen as `failed-<what>.png`.
  async waitFor(seen, what, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const picture = await this.capture();
      if (seen(picture)) {
        return true;
      }
      if (Date.now() > deadline) {
        this.saveScreenshot(`failed-${what.replace(/\W+/g, '-')}`);
        return false;
      }
      await this.frames(1);
    }
  }

  // Moves the pointer and waits until a frame drawn after the call shows the cross-hair there:
  // a pointer that is there already steps aside and back first.
  async pointAt(x, y) {
    const atX = this.pageX(x);
    const atY = this.pageY(y);
    if (this.pointer && this.pointer.x === atX && this.pointer.y === atY) {
      const aside = (2 * facts.stepAsidePixels) / facts.designWidth;
      const asideX = x < 0 ? x + aside : x - aside;
      await this.page.mouse.move(this.pageX(asideX), atY);
      if (!(await this.waitFor((picture) => crosshairAt(picture, this.pixelX(asideX), this.pixelY(y)),
        `crosshair at ${asideX} ${y}`))) {
        return false;
      }
    }
    this.pointer = { x: atX, y: atY };
    await this.page.mouse.move(atX, atY);
    return this.waitFor((picture) => crosshairAt(picture, this.pixelX(x), this.pixelY(y)),
      `crosshair at ${x} ${y}`);
  }

  // The game keeps Windows' double-click rule: a press within 500 ms of the one before it and
  // within 2 pixels of it is a double click, whose second press it ignores. A person's hand makes
  // none by accident, so a press at the spot of the last one waits until the double-click time
  // has passed since the game was seen to have that press (with a margin for the clocks).
  async keepOutOfDoubleClick(atX, atY) {
    const last = this.lastPress;
    const reach = facts.sameSpotReachPixels;
    if (last && Math.abs(last.x - atX) <= reach && Math.abs(last.y - atY) <= reach) {
      const wait = last.seenAt + facts.doubleClickMilliseconds + facts.doubleClickMarginMilliseconds - Date.now();
      if (wait > 0) {
        await new Promise((resolve) => setTimeout(resolve, wait));
      }
    }
  }

  pressSeen(atX, atY) {
    this.lastPress = { x: atX, y: atY, seenAt: Date.now() };
  }

  // A finger's quick tap, as a person taps: it lands, the game draws the pointer under it, and
  // it lifts a few frames later.
  async tapAt(x, y) {
    await this.keepOutOfDoubleClick(this.pageX(x), this.pageY(y));
    this.pointer = { x: this.pageX(x), y: this.pageY(y) };
    await this.page.touchscreen.touchStart(this.pageX(x), this.pageY(y));
    const seen = await this.waitFor((picture) => crosshairAt(picture, this.pixelX(x), this.pixelY(y)),
      `finger at ${x} ${y}`);
    await this.frames();
    this.pressSeen(this.pageX(x), this.pageY(y));
    await this.page.touchscreen.touchEnd();
    await this.frames();
    return seen;
  }

  // A press and release held over a few frames, as a person clicks.
  async clickAt(x, y) {
    if (!(await this.pointAt(x, y))) {
      return false;
    }
    await this.keepOutOfDoubleClick(this.pageX(x), this.pageY(y));
    await this.page.mouse.down();
    await this.frames();
    this.pressSeen(this.pageX(x), this.pageY(y));
    await this.page.mouse.up();
    await this.frames();
    return true;
  }

  // Keys by their DOM names ("a", "Enter", "Escape"), each held over a few frames.
  async keys(...names) {
    for (const name of names) {
      await this.page.keyboard.down(name);
      await this.frames();
      await this.page.keyboard.up(name);
      await this.frames();
    }
  }

  state() {
    return this.page.evaluate(() => document.body.dataset.state);
  }
}

// The pointer is a white cross-hair through the whole canvas: the row and the column of the
// pointer are light all the way across (white at 0.8 over the backdrop).
export function crosshairAt(picture, px, py) {
  if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) {
    return false;
  }
  const floor = facts.crosshairFloor;
  const light = (x, y) => [0, 1, 2].every((c) => picture.channel(x, y, c) >= floor);
  for (let x = 0; x < picture.width; ++x) {
    if (!light(x, py)) {
      return false;
    }
  }
  for (let y = 0; y < picture.height; ++y) {
    if (!light(px, y)) {
      return false;
    }
  }
  return true;
}
