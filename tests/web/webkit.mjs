// WebKit for the browser tests: WebKitGTK's MiniBrowser under WebKitWebDriver, on the X display
// of DISPLAY, with the part of puppeteer's Browser and Page that the tests use, so that the same
// tests drive it. Input goes through the driver's actions, which WebKit turns into real mouse and
// key events of its own window; pictures are the driver's screenshots of the window's viewport.
import { spawn } from 'node:child_process';
import net from 'node:net';
import { PNG } from 'pngjs';
import { WebDriverSession, webDriverKey } from './webdriver.mjs';

export const webKitDriver = process.env.KRALLO_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
export const miniBrowser = process.env.KRALLO_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function driverReady(url, driver) {
  const deadline = Date.now() + 20000;
  for (;;) {
    if (driver.exitCode !== null) {
      throw new Error(`WebKitWebDriver ended with ${driver.exitCode}`);
    }
    try {
      const status = await (await fetch(`${url}/status`)).json();
      if (status.value?.ready) {
        return;
      }
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline) {
      throw new Error('WebKitWebDriver does not answer');
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The driver and MiniBrowser started with `env`, and a session in them. The driver leads a
// process group of its own, which MiniBrowser and its processes join: a test run that ends
// without closing the browser ends the whole group, since MiniBrowser outlives a driver that is
// merely stopped.
async function launch(env) {
  const port = await freePort();
  const driver = spawn(webKitDriver, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'], env, detached: true });
  const endGroup = () => {
    try {
      process.kill(-driver.pid, 'SIGTERM');
    } catch {
      // already gone
    }
  };
  process.once('exit', endGroup);
  // What the driver and the browser say goes on to the test's error output; a browser that could
  // not open its inspector server ends the wait for the session at once.
  const failed = new AbortController();
  driver.stderr.setEncoding('utf8');
  driver.stderr.on('data', (text) => {
    process.stderr.write(text);
    if (text.includes('Failed to start remote inspector server')) {
      failed.abort(new Error(`MiniBrowser could not open its inspector server: ${text.trim()}`));
    }
  });
  const url = `http://127.0.0.1:${port}`;
  try {
    await driverReady(url, driver);
    const session = await WebDriverSession.start(url, {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
    }, failed.signal);
    await session.timeouts({ script: 120000, pageLoad: 60000 });
    return { driver, session, endGroup };
  } catch (error) {
    await endDriver(driver, endGroup);
    throw error;
  }
}

async function endDriver(driver, endGroup) {
  const ended = new Promise((resolve) => driver.once('exit', resolve));
  if (driver.exitCode === null && driver.signalCode === null) {
    endGroup();
    await ended;
  }
  process.off('exit', endGroup);
}

// A browser of its own, started with `env`: its home and data folders say where they keep what
// they keep.
// NOTE: the driver picks a free port for the browser's inspector server, which the browser binds
// only as it starts, so another program can take the port in between; the browser then says so
// and the session never starts. Such a start is made again with a new driver, at most three
// times in all. It comes before anything of a test: no step of one is ever repeated.
export async function startWebKit(env) {
  let started;
  for (let attempt = 1; !started; ++attempt) {
    try {
      started = await launch(env);
    } catch (error) {
      if (attempt === 3 || !/inspector server/.test(error.message)) {
        throw error;
      }
      console.warn(`WebKit did not start (${error.message}); starting it again`);
    }
  }
  const { driver, session, endGroup } = started;
  let page = null;
  return {
    engine: 'webkit',
    version: async () => `MiniBrowser/${session.capabilities.browserVersion}`,
    // The session has one window, and the tests need no more than one page at a time in it.
    async newPage() {
      if (page) {
        throw new Error('a WebKit session drives one page');
      }
      page = new WebKitPage(session);
      return page;
    },
    async close() {
      await session.end().catch(() => {});
      await endDriver(driver, endGroup);
    },
  };
}

// What a script run in the page returns, with the errors that the page has thrown since the last
// script (uncaught exceptions and unhandled rejections, once the watcher is in the page).
// WebDriver has no events, so the watcher is put into each new document by the first script run
// in it: an error thrown while the page loads, before that, is not seen here.
const scriptFrame = (body) => `
  if (!window.__kralloErrors) {
    window.__kralloErrors = [];
    addEventListener('error', (event) => window.__kralloErrors.push(event.message));
    addEventListener('unhandledrejection', (event) => window.__kralloErrors.push(String(event.reason)));
  }
  const value = await (async () => { ${body} })();
  return { value: value === undefined ? null : value, errors: window.__kralloErrors.splice(0) };`;

class WebKitPage {
  constructor(session) {
    this.session = session;
    this.errorListeners = [];
    // Moves to whole CSS pixels, the pixel whose picture the tests look at.
    this.mouse = {
      move: (x, y) => session.pointer({ type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0 }),
      down: () => session.pointer({ type: 'pointerDown', button: 0 }),
      up: () => session.pointer({ type: 'pointerUp', button: 0 }),
    };
    this.keyboard = {
      down: (name) => session.keys({ type: 'keyDown', value: webDriverKey(name) }),
      up: (name) => session.keys({ type: 'keyUp', value: webDriverKey(name) }),
      press: async (name) => {
        await this.keyboard.down(name);
        await this.keyboard.up(name);
      },
    };
  }

  on(event, listener) {
    if (event !== 'pageerror') {
      throw new Error(`no "${event}" events from a WebKit page`);
    }
    this.errorListeners.push(listener);
  }

  async run(body, args = []) {
    const { value, errors } = await this.session.execute(`return (async () => { ${scriptFrame(body)} })();`, args);
    for (const message of errors) {
      for (const listener of this.errorListeners) {
        listener(new Error(message));
      }
    }
    return value;
  }

  async goto(url) {
    await this.session.navigate(url);
    await this.run('');
  }

  async reload() {
    await this.session.refresh();
    await this.run('');
  }

  // puppeteer's evaluate: the function's source, run in the page with the arguments.
  evaluate(fn, ...args) {
    return this.run(`return (${fn}).apply(null, arguments[0]);`, [args]);
  }

  $eval(selector, fn, ...args) {
    return this.run(`return (${fn}).apply(null, [document.querySelector(arguments[0]), ...arguments[1]]);`,
      [selector, args]);
  }

  // Polls, with the bound given, until `fn` in the page returns something true.
  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) {
        return value;
      }
      if (Date.now() > deadline) {
        throw new Error(`waited ${timeout} ms for ${fn}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  waitForSelector(selector, options) {
    return this.waitForFunction((wanted) => document.querySelector(wanted) !== null, options, selector);
  }

  // Resolves once a document other than the present one has loaded: the present one is marked
  // first, before any command queued after this call.
  async waitForNavigation({ timeout = 30000 } = {}) {
    await this.evaluate(() => { window.__kralloLeft = false; });
    await this.waitForFunction(() => window.__kralloLeft === undefined && document.readyState === 'complete',
      { timeout });
    await this.run('');
  }

  async click(selector) {
    await this.session.clickElement(await this.session.findElement(selector));
  }

  // The window sized so that its viewport (the page's layout size) is `width` × `height`.
  async setViewport({ width, height }) {
    for (let tries = 0; tries < 3; ++tries) {
      const inner = await this.evaluate(() => [innerWidth, innerHeight, outerWidth, outerHeight]);
      if (inner[0] === width && inner[1] === height) {
        return;
      }
      await this.session.windowRect({ width: width + inner[2] - inner[0], height: height + inner[3] - inner[1] });
      await this.waitForFunction((w, h) => innerWidth === w && innerHeight === h, { timeout: 5000 }, width, height)
        .catch(() => {});
    }
    throw new Error(`the window does not take a ${width} × ${height} viewport`);
  }

  // puppeteer's screenshot with a clip in CSS pixels; the picture has the screen's pixels.
  async screenshot({ clip } = {}) {
    const png = await this.session.screenshot();
    if (!clip) {
      return png;
    }
    const whole = PNG.sync.read(png);
    const ratio = await this.evaluate(() => window.devicePixelRatio);
    const [left, top] = [Math.round(clip.x * ratio), Math.round(clip.y * ratio)];
    const part = new PNG({ width: Math.round(clip.width * ratio), height: Math.round(clip.height * ratio) });
    PNG.bitblt(whole, part, left, top, part.width, part.height, 0, 0);
    return PNG.sync.write(part);
  }

  async close() {}
}
