// The page on phones and large screens in headless Chromium: phones emulated with their screen
// metrics, the mobile flag and touch, played through touch events and text inserted as an
// on-screen keyboard inserts it; then offline play from the service worker's cache, a new build
// replacing the kept one, and the local server's answers to bad requests. Figures (the stage's
// sizes, the load times, what is cached) are printed as test diagnostics. Chromium alone: a
// phone's screen metrics, its touch and its on-screen keyboard's text are emulated through
// Chromium's DevTools protocol, which neither Firefox's nor WebKit's automation offers.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, describe, it } from 'node:test';
import { serve } from '../../web/serve.mjs';
import { writeServiceWorker } from '../../web/write-service-worker.mjs';
import { GamePage, crosshairAt, engine, freshProfile, keptBuild, startBrowser, stopServer } from './game_page.mjs';

const site = process.env.KRALLO_WEB_SITE;
const step = { timeout: 180000 };

const phonePortrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const phoneLandscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const fullHd = { width: 1920, height: 1080, deviceScaleFactor: 1 };

const menuPlayY = 0.19;
const menuHighscoresY = 0.07;
const playButton = [0.65, -0.56];
const continueAt = [0.65, 0];
const red = (r, g, b) => r > 170 && g < 110 && b < 110;
const light = (r, g, b) => r >= 200 && g >= 200 && b >= 200;

// A browser with a profile of its own, closed and removed by `done`.
async function browserOfItsOwn() {
  const profile = freshProfile();
  const browser = await startBrowser(profile);
  return {
    browser,
    done: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Where the stage is and what its drawing buffer holds, as the page sees them.
function stageFacts(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const root = document.documentElement;
    return {
      left: box.left, top: box.top, right: box.right, bottom: box.bottom,
      width: box.width, height: box.height, bufferWidth: canvas.width, bufferHeight: canvas.height,
      windowWidth: window.innerWidth, windowHeight: window.innerHeight,
      pageWidth: root.scrollWidth, ratio: window.devicePixelRatio,
      coarse: matchMedia('(pointer: coarse)').matches,
      keyboardShown: !document.getElementById('keyboard').hidden,
    };
  });
}

// Rows of light pixels that the cross-hair's horizontal line covers in one column at `px`,
// counted outward from the pointer's row.
function lineThickness(picture, px, py) {
  const lit = (y) => y >= 0 && y < picture.height &&
    light(picture.channel(px, y, 0), picture.channel(px, y, 1), picture.channel(px, y, 2));
  let rows = lit(py) ? 1 : 0;
  for (let y = py - 1; rows > 0 && lit(y); --y) {
    ++rows;
  }
  for (let y = py + 1; rows > 0 && lit(y); ++y) {
    ++rows;
  }
  return rows;
}

const skip = (!site && 'KRALLO_WEB_SITE names no built page') ||
  (engine !== 'chromium' && `phones are emulated through Chromium's DevTools protocol, not in ${engine}`);

describe('the page on phones, large screens and offline', { skip }, () => {
  const servers = [];
  const started = async (folder) => {
    const server = await serve(folder, 0);
    servers.push(server);
    return server;
  };
  const urlOf = (server) => `http://127.0.0.1:${server.address().port}/`;

  after(async () => {
    for (const server of servers) {
      if (server.listening) {
        await stopServer(server);
      }
    }
  });

  const screens = [
    { name: 'phone in portrait', viewport: phonePortrait, touch: true },
    { name: 'phone in landscape', viewport: phoneLandscape, touch: true, fillsHeight: true },
    { name: 'full HD desktop', viewport: fullHd, touch: false, atLeast: [800, 600] },
  ];

  it('shows the whole stage at 4:3, sharp, on every screen', step, async (t) => {
    const server = await started(site);
    const { browser, done } = await browserOfItsOwn();
    try {
      for (const screen of screens) {
        const game = await GamePage.open(browser, urlOf(server), screen.viewport);
        const facts = await stageFacts(game.page);
        const where = `${screen.name}: ${JSON.stringify(facts)}`;
        t.diagnostic(`${screen.name} (${screen.viewport.width} × ${screen.viewport.height} at ` +
          `${screen.viewport.deviceScaleFactor}): stage ${facts.width} × ${facts.height} CSS pixels, ` +
          `drawing buffer ${facts.bufferWidth} × ${facts.bufferHeight}`);
        assert.equal(facts.windowWidth, screen.viewport.width, `the page is laid out at the screen's width: ${where}`);
        assert.ok(facts.left >= 0 && facts.top >= 0 && facts.right <= facts.windowWidth &&
          facts.bottom <= facts.windowHeight, `the stage is cut off: ${where}`);
        assert.ok(facts.pageWidth <= facts.windowWidth, `the page scrolls sideways: ${where}`);
        assert.ok(Math.abs(facts.width * 3 - facts.height * 4) < 0.01, `the stage is not 4:3: ${where}`);
        assert.ok(Math.abs(facts.left + facts.right - facts.windowWidth) <= 2 ||
          facts.left >= 200, `the stage is not centred beside the title: ${where}`);
        assert.equal(facts.bufferWidth, Math.round(facts.width * facts.ratio), where);
        assert.equal(facts.bufferHeight, Math.round(facts.height * facts.ratio), where);
        assert.equal(facts.coarse, screen.touch, where);
        assert.equal(facts.keyboardShown, screen.touch, `"Keyboard" is shown only for a finger: ${where}`);
        if (screen.fillsHeight) {
          assert.equal(facts.height, facts.windowHeight, `the game does not fill the height: ${where}`);
        }
        if (screen.atLeast) {
          assert.ok(facts.width >= screen.atLeast[0] && facts.height >= screen.atLeast[1], where);
        }

        // The cross-hair keeps its look: 5 pixels of the 800-pixel-wide design, at any size.
        assert.ok(await game.pointAt(0.9, 0.92), `no cross-hair on the ${screen.name}`);
        const picture = await game.capture();
        game.saveScreenshot(`screen-${screen.name.replace(/\W+/g, '-')}`);
        const expected = (5 * facts.bufferWidth) / 800;
        const thickness = lineThickness(picture, game.pixelX(-0.9), game.pixelY(0.92));
        assert.ok(Math.abs(thickness - expected) <= 2,
          `the cross-hair is ${thickness} pixels thick, not about ${expected.toFixed(1)}, on the ${screen.name}`);
        await game.page.close();
      }
    } finally {
      await done();
    }
  });

  it('follows a rotation and full screen with its drawing buffer', step, async () => {
    const server = await started(site);
    const { browser, done } = await browserOfItsOwn();
    try {
      const game = await GamePage.open(browser, urlOf(server), phonePortrait);
      await game.page.setViewport(phoneLandscape);
      const turned = await game.page.waitForFunction(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return box.height === window.innerHeight && canvas.width === Math.round(box.width * devicePixelRatio) &&
          canvas.height === Math.round(box.height * devicePixelRatio);
      }, { timeout: 20000 }).then(() => true, () => false);
      assert.ok(turned, `after the turn: ${JSON.stringify(await stageFacts(game.page))}`);
      await game.measure();
      assert.ok(await game.pointAt(-0.5, -0.5), 'the pointer is not where it is after the turn');

      await game.page.setViewport(fullHd);
      await game.page.click('#fullscreen');
      const alone = await game.page.waitForFunction(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return document.fullscreenElement !== null && box.height === window.innerHeight &&
          canvas.height === Math.round(box.height * devicePixelRatio) && box.width * 3 === box.height * 4;
      }, { timeout: 20000 }).then(() => true, () => false);
      assert.ok(alone, `in full screen: ${JSON.stringify(await stageFacts(game.page))}`);
      await game.page.evaluate(() => document.exitFullscreen());
      await game.page.waitForFunction(() => document.fullscreenElement === null, { timeout: 20000 });
    } finally {
      await done();
    }
  });

  it('plays a match by touch and takes a name from the on-screen keyboard', step, async (t) => {
    const server = await started(site);
    const { browser, done } = await browserOfItsOwn();
    try {
      const game = await GamePage.open(browser, urlOf(server), phonePortrait);
      const mouseEvents = await game.page.evaluateHandle(() => {
        const seen = [];
        for (const kind of ['mousedown', 'mouseup', 'click', 'dblclick']) {
          document.getElementById('canvas').addEventListener(kind, () => seen.push(kind));
        }
        return seen;
      });
      const playButtonShown = (picture) => picture.share(game.pixelX(0.4), game.pixelY(-0.46),
        game.pixelX(0.9), game.pixelY(-0.66), (r, g, b) => Math.max(r, g, b) > 200) > 0.02;
      assert.ok(await game.tapAt(0, menuPlayY), 'no pointer under the finger in the menu');
      assert.ok(await game.waitFor(playButtonShown, 'match screen by touch'), 'the match screen does not show');
      assert.ok(await game.tapAt(...playButton));

      // The top left cell: light pixels of a nought, not counting the pointer's lines through it.
      const cell = [-0.567, 0.355];
      const noughtIn = (picture) => {
        const [cx, cy] = [game.pixelX(cell[0]), game.pixelY(cell[1])];
        const unit = (game.width * game.pixelRatio) / 2;  // pixels per game unit across
        const reach = Math.round(0.11 * unit);
        const band = Math.round(0.025 * unit);
        let lit = 0;
        let all = 0;
        for (let y = cy - reach; y <= cy + reach; ++y) {
          for (let x = cx - reach; x <= cx + reach; ++x) {
            if (Math.abs(x - cx) > band && Math.abs(y - cy) > band) {
              ++all;
              lit += light(picture.channel(x, y, 0), picture.channel(x, y, 1), picture.channel(x, y, 2)) ? 1 : 0;
            }
          }
        }
        return lit / all;
      };
      const before = noughtIn(await game.capture());
      assert.ok(before < 0.02, 'the cell is light before it is touched');
      assert.ok(await game.tapAt(...cell));
      assert.ok(await game.waitFor((picture) => noughtIn(picture) > before + 0.05 &&
        picture.share(game.pixelX(-0.7), game.pixelY(0.532), game.pixelX(0.1), game.pixelY(-0.532), red) > 0.002,
      'nought in the touched cell'), 'no nought in the touched cell, or no answer');
      game.saveScreenshot('phone-match-touched');
      assert.deepEqual(await mouseEvents.jsonValue(), [], 'a touch also sent mouse events');

      // Lost to the clock; then the name, through "Keyboard" as a phone types it.
      const lost = await game.waitFor((picture) => picture.share(game.pixelX(0.1), game.pixelY(0.2),
        game.pixelX(0.3), game.pixelY(0), red) > 0.01, 'phone match lost', 40);
      assert.ok(lost, 'no "You lost..."');
      assert.ok(await game.tapAt(...continueAt));
      const nameBand = (picture) => game.brightIn(picture, -0.5, 0.0, 0.5, 0.3, 240);
      const emptyName = nameBand(await game.capture());
      await game.page.tap('#keyboard');
      assert.equal(await game.page.evaluate(() => document.activeElement.id), 'text-field',
        'the text field has no focus, so no on-screen keyboard would open');
      // On-screen keyboards send key code 229 around text they insert; a word may come at once.
      const cdp = await game.page.createCDPSession();
      // Its Backspace is such a key too, whose deletion the field reports.
      const unidentified = async (type, commands = []) => cdp.send('Input.dispatchKeyEvent',
        { type, key: 'Unidentified', code: '', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229, commands });
      for (const text of ['a', 'nx']) {
        await unidentified('rawKeyDown');
        await cdp.send('Input.insertText', { text });
        await unidentified('keyUp');
      }
      await unidentified('rawKeyDown', ['deleteBackward']);
      await unidentified('keyUp');
      await cdp.send('Input.insertText', { text: 'n' });
      await game.frames(20);
      await game.page.keyboard.press('Enter');
      assert.notEqual(await game.page.evaluate(() => document.activeElement.id), 'text-field',
        'Enter leaves the keyboard open');
      assert.ok(await game.waitFor((picture) => nameBand(picture) > emptyName + 0.01, 'name typed on the phone'),
        'the typed name is not shown');
      game.saveScreenshot('phone-name-entry');
      await game.page.waitForSelector('#store-state:not([data-saves="0"])', { timeout: 20000 });
      const stored = await game.page.evaluate(() => FS.readFile('/krallo/highscores.krl', { encoding: 'utf8' }));
      t.diagnostic(`stored: ${JSON.stringify(stored)}`);
      assert.match(stored, /^ANN;\d+/, 'the list does not hold the typed name');

      await game.reload();
      assert.ok(await game.tapAt(0, menuHighscoresY));
      const firstRowShown = (picture) => game.brightIn(picture, -0.8, 0.5, 0.8, 0.62, 240) > 0.02;
      assert.ok(await game.waitFor(firstRowShown, 'phone list'), 'the name is not in the list');
      game.saveScreenshot('phone-highscores');
      assert.deepEqual(game.errors, []);
    } finally {
      await done();
    }
  });

  it('starts and plays with the server stopped after one visit', step, async (t) => {
    const server = await started(site);
    const { browser, done } = await browserOfItsOwn();
    try {
      const page = await browser.newPage();
      await page.setViewport(phoneLandscape);
      const firstStart = Date.now();
      await page.goto(urlOf(server));
      const game = new GamePage(page, urlOf(server));
      game.errors = [];
      page.on('pageerror', (error) => game.errors.push(error.message));
      await game.waitUntilRunning();
      const firstLoad = Date.now() - firstStart;
      const cached = await keptBuild(page);
      assert.equal(cached.names.length, 1, `caches: ${cached.names}`);
      const total = cached.files.reduce((sum, file) => sum + file.bytes, 0);
      t.diagnostic(`cached as ${cached.names[0]}: ${cached.files.map((f) => `${f.file} ${f.bytes}`).join(', ')}; ` +
        `${total} bytes in all`);
      for (const file of fs.readdirSync(site).filter((name) => name !== 'service-worker.js')) {
        assert.ok(cached.files.some((kept) => kept.file === file), `${file} is not kept`);
      }

      await stopServer(server);
      const offlineStart = Date.now();
      await game.reload();
      const offlineLoad = Date.now() - offlineStart;
      t.diagnostic(`first load ${firstLoad} ms, offline load ${offlineLoad} ms`);
      const playButtonShown = (picture) => picture.share(game.pixelX(0.4), game.pixelY(-0.46),
        game.pixelX(0.9), game.pixelY(-0.66), (r, g, b) => Math.max(r, g, b) > 200) > 0.02;
      assert.ok(await game.tapAt(0, menuPlayY), 'the offline game does not follow the finger');
      assert.ok(await game.waitFor(playButtonShown, 'offline match screen'), 'the offline game does not play');
      assert.deepEqual(game.errors, []);
    } finally {
      await done();
    }
  });

  it('replaces the kept build with a new one, whole, from the load after the one that found it', step, async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'krallo-web-site-'));
    try {
      fs.cpSync(site, folder, { recursive: true });
      const server = await started(folder);
      const { browser, done } = await browserOfItsOwn();
      try {
        const game = await GamePage.open(browser, urlOf(server), phonePortrait);
        const oldCache = await game.page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          return (await caches.keys()).join();
        });

        // The next build: another page and script, and its worker written anew.
        const html = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
        fs.writeFileSync(path.join(folder, 'index.html'),
          html.replace('<head>', '<head>\n<meta name="krallo-build" content="next">'));
        fs.appendFileSync(path.join(folder, 'krallo.js'), '\n// the next build\n');
        const next = writeServiceWorker(folder);
        assert.notEqual(`${next.cache} ${urlOf(server)}`, oldCache);

        // The load that finds the newer build starts the kept one at once; the newer build, kept
        // whole beside it, takes over and starts at the load after.
        await game.page.reload();
        await game.page.waitForSelector('body[data-state="running"]', { timeout: 60000 });
        assert.equal(await game.page.evaluate(() => document.querySelector('meta[name="krallo-build"]')), null,
          'the load that found the newer build waited for it');
        const nextCache = `${next.cache} ${urlOf(server)}`;
        await game.page.waitForFunction((name) => caches.keys().then((names) => names.join() === name),
          { timeout: 60000 }, nextCache);
        await game.page.reload();
        await game.page.waitForFunction(() => document.querySelector('meta[name="krallo-build"]') !== null &&
          document.body.dataset.state === 'running', { timeout: 60000 });
        const seen = await game.page.evaluate(async () => ({
          caches: (await caches.keys()).join(),
          script: (await (await fetch('krallo.js')).text()).endsWith('// the next build\n'),
        }));
        assert.deepEqual(seen, { caches: nextCache, script: true });
      } finally {
        await done();
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  it('answers every bad request and keeps serving the game', step, async () => {
    const server = await started(site);
    const port = server.address().port;
    const ask = (request) => new Promise((resolve, reject) => {
      const socket = net.connect(port, '127.0.0.1', () => socket.write(request));
      let reply = '';
      socket.setEncoding('latin1');
      socket.on('data', (chunk) => { reply += chunk; });
      socket.on('end', () => resolve(Number((/^HTTP\/1\.[01] (\d{3})/.exec(reply) || [])[1] || 0)));
      socket.on('error', reject);
    });
    const line = (method, target) => `${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`;
    const table = [
      ['a NUL', line('GET', '/%00'), 400],
      ['a NUL in a folder', line('GET', '/a/%00/b'), 400],
      ['a cut escape', line('GET', '/%E0%A4%A'), 400],
      ['a bad escape', line('GET', '/%zz'), 400],
      ['invalid UTF-8', line('GET', '/%C0%AF'), 400],
      ['an escaped way up', line('GET', '/..%2F..%2Fetc%2Fpasswd'), 400],
      ['a backslash way up', line('GET', '/..%5C..%5Cetc%5Cpasswd'), 400],
      ['an asterisk', line('GET', '*'), 400],
      ['an absolute address', line('GET', 'http://elsewhere.invalid/'), 400],
      ['a missing file', line('GET', '/missing.js'), 404],
      ['a folder', line('GET', '/nothing/'), 404],
      ['POST', line('POST', '/'), 405],
      ['PUT', line('PUT', '/index.html'), 405],
      ['DELETE', line('DELETE', '/index.html'), 405],
      ['OPTIONS', line('OPTIONS', '*'), 405],
      ['PATCH', line('PATCH', '/index.html'), 405],
      ['a method that HTTP does not know', line('BREW', '/'), 400],
      ['no request line', 'HELLO\r\n\r\n', 400],
      ['a header without a colon', 'GET / HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n', 400],
      ['the page', line('GET', '/'), 200],
      ['the page by HEAD', line('HEAD', '/index.html'), 200],
    ];
    for (const [name, request, expected] of table) {
      assert.equal(await ask(request), expected, name);
    }
    const { browser, done } = await browserOfItsOwn();
    try {
      const game = await GamePage.open(browser, urlOf(server));
      assert.ok(await game.pointAt(-0.6, -0.7), 'the game does not run after the bad requests');
      const picture = await game.capture();
      assert.ok(crosshairAt(picture, game.pixelX(-0.6), game.pixelY(-0.7)));
    } finally {
      await done();
    }
  });
});
