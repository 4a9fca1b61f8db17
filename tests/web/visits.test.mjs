// Visits as the server sees them: a first visit downloads each file once, a second one starts from
// the kept build while the server holds every request, two copies of the site under one origin
// each keep their own build (a folder asked for without its slash redirected to it), and loading
// shows its progress. Then what serve.mjs compresses.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, describe, it } from 'node:test';
import { fileForPath, serve } from '../../web/serve.mjs';
import { GamePage, engine, freshProfile, startBrowser } from './game_page.mjs';

const site = process.env.KRALLO_WEB_SITE;
const step = { timeout: 180000 };
const holdFor = 5000;

// The title's white letters fill about a sixth of their band.
const titleShown = (game, picture) => game.brightIn(picture, -0.6, 0.4, 0.6, 0.7, 240) > 0.1;

// A served folder whose every answer can be held back, with a count of what it sent: for each file,
// how many times it went out whole.
async function watchedServer(folder) {
  const server = await serve(folder, 0);
  const root = path.resolve(folder);
  const [handler] = server.listeners('request');
  server.removeAllListeners('request');
  const watched = { server, sent: new Map(), asked: new Map(), hold: false, held: 0, answeredWhileHeld: 0, url: '' };
  server.on('request', (request, response) => {
    const file = fileForPath(root, request.url);
    const asked = file ? path.relative(root, file) : request.url;
    watched.asked.set(asked, (watched.asked.get(asked) || 0) + 1);
    response.on('finish', () => {
      if (response.statusCode === 200 && request.method === 'GET' && file) {
        const name = path.relative(root, file);
        watched.sent.set(name, (watched.sent.get(name) || 0) + 1);
      }
    });
    if (watched.hold) {
      ++watched.held;
      setTimeout(() => {
        --watched.held;
        ++watched.answeredWhileHeld;
        handler(request, response);
      }, holdFor);
    } else {
      handler(request, response);
    }
  });
  watched.url = `http://127.0.0.1:${server.address().port}/`;
  return watched;
}

function stopServer(server) {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

// Resolves once the page's worker is active and its cache holds every file of the build.
function buildKept(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    for (;;) {
      for (const name of await caches.keys()) {
        if (name.endsWith(` ${registration.scope}`) && (await (await caches.open(name)).keys()).length >= 7) {
          return worker.scriptURL;
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  });
}

const skip = (!site && 'KRALLO_WEB_SITE names no built page') ||
  (engine !== 'chromium' && `the manifest and the slow network come from Chromium's DevTools protocol, not in ${engine}`);

describe('visits to the page', { skip }, () => {
  const closing = [];
  after(async () => {
    for (const close of closing.reverse()) {
      await close();
    }
  });
  async function browserOfItsOwn() {
    const profile = freshProfile();
    const browser = await startBrowser(profile);
    closing.push(async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    });
    return browser;
  }
  // A page with an 800 × 600 stage, in a browser of its own.
  async function desktopPageOfItsOwn() {
    const page = await (await browserOfItsOwn()).newPage();
    await page.setViewport({ width: 1000, height: 700 });
    return page;
  }

  it('downloads each file once on a first visit, and starts the next one from the kept build', step, async (t) => {
    const watched = await watchedServer(site);
    closing.push(() => stopServer(watched.server));
    const page = await desktopPageOfItsOwn();
    const game = new GamePage(page, watched.url);
    await page.goto(watched.url);
    await game.waitUntilRunning();
    await buildKept(page);

    const siteFiles = fs.readdirSync(site);
    const siteBytes = siteFiles.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
    const sentBytes = [...watched.sent].reduce((sum, [name, times]) => sum + times * fs.statSync(path.join(site, name)).size, 0);
    const sent = [...watched.sent].map(([name, times]) => `${name} ${times}×`).join(', ');
    t.diagnostic(`first visit: ${sentBytes} bytes of files sent whole, the site holds ${siteBytes}: ${sent}`);
    for (const [name, times] of watched.sent) {
      assert.equal(times, 1, `${name} was sent ${times} times: ${sent}`);
    }
    assert.ok(sentBytes <= siteBytes);

    // The second visit: every answer of the server held for 5 s, the title shown meanwhile.
    watched.hold = true;
    const start = Date.now();
    await page.reload();
    await page.waitForSelector('body[data-state="running"]', { timeout: 60000 });
    await game.measure();
    assert.ok(await game.waitFor((picture) => titleShown(game, picture), 'title on the second visit'), 'no title');
    const shownAfter = Date.now() - start;
    const answered = watched.answeredWhileHeld;
    t.diagnostic(`second visit: the title after ${shownAfter} ms, ${answered} held answers sent by then`);
    assert.equal(answered, 0, 'the second visit waited for the server');
    // The update check beside the game finds the same build: only the worker is asked for again.
    const deadline = Date.now() + 60000;
    while (!(watched.asked.get('service-worker.js') >= 2 && watched.held === 0) && Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    watched.hold = false;
    assert.ok(watched.asked.get('service-worker.js') >= 2, 'no update check');
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((registration) =>
      !registration.installing && !registration.waiting), { timeout: 60000 });
    const again = [...watched.sent].filter(([name, times]) => times > 1 && name !== 'service-worker.js');
    assert.deepEqual(again, [], 'files downloaded again by the second visit');
  });

  it('keeps two copies of the site under one origin, each starting offline', step, async (t) => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'krallo-web-copies-'));
    closing.push(async () => fs.rmSync(root, { recursive: true, force: true }));
    const copies = ['games/krallo', 'games/krallo2'];
    for (const copy of copies) {
      fs.cpSync(site, path.join(root, copy), { recursive: true });
    }
    const watched = await watchedServer(root);
    const page = await desktopPageOfItsOwn();
    const ids = [];
    for (const copy of copies) {
      // Asked for without the slash, as a person types it: the server sends the folder.
      await page.goto(`${watched.url}${copy}`);
      assert.equal(page.url(), `${watched.url}${copy}/`);
      await new GamePage(page, page.url()).waitUntilRunning();
      await buildKept(page);
      const manifest = await (await page.createCDPSession()).send('Page.getAppManifest');
      ids.push(manifest.manifest?.id);
    }
    t.diagnostic(`manifest ids: ${ids.join(', ')}; caches: ${await page.evaluate(async () => (await caches.keys()).join(' | '))}`);
    // An id is resolved against the origin: the copies are the same app, each keeping its own build.
    assert.deepEqual(ids, [`${watched.url}krallo`, `${watched.url}krallo`]);

    await stopServer(watched.server);
    for (const copy of copies) {
      const game = new GamePage(page, `${watched.url}${copy}/`);
      await page.goto(game.url);
      await game.waitUntilRunning();
      assert.ok(await game.waitFor((picture) => titleShown(game, picture), `${copy} offline`), `${copy} does not start offline`);
    }
  });

  it('shows the picture pack\'s progress while it loads on a slow link', step, async (t) => {
    const watched = await watchedServer(site);
    closing.push(() => stopServer(watched.server));
    const page = await desktopPageOfItsOwn();
    await page.evaluateOnNewDocument(() => {
      window.loadingTexts = [];
      document.addEventListener('DOMContentLoaded', () => {
        const text = document.getElementById('notice-text');
        new MutationObserver(() => {
          const bar = document.getElementById('progress');
          window.loadingTexts.push({ text: text.textContent, bar: bar.hidden ? null : bar.value });
        }).observe(text, { childList: true, characterData: true, subtree: true });
      });
    });
    const network = await page.createCDPSession();
    await network.send('Network.enable');
    // About 4 Mbit/s: the pack takes a few seconds.
    await network.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 500000, uploadThroughput: 500000,
    });
    await page.goto(watched.url);
    await page.waitForSelector('body[data-state="running"]', { timeout: 120000 });
    const seen = await page.evaluate(() => window.loadingTexts);
    t.diagnostic(`${seen.length} steps shown, the last ${JSON.stringify(seen.at(-1))}`);
    const counts = seen.map((shown) => /(\d+) of (\d+) kB/.exec(shown.text)).filter(Boolean);
    assert.ok(counts.length >= 3, `too few progress steps: ${JSON.stringify(seen)}`);
    const packKb = Math.round(fs.statSync(path.join(site, 'krallo-pictures.pack')).size / 1024);
    assert.equal(Number(counts.at(-1)[1]), packKb);
    assert.equal(Number(counts.at(-1)[2]), packKb);
    assert.ok(seen.some((shown) => shown.bar > 0 && shown.bar < 1), 'the bar shows no part');
  });

  it('sends gzip where it helps and the browser takes it', step, async () => {
    const watched = await watchedServer(site);
    closing.push(() => stopServer(watched.server));
    // The bytes as they come, undecoded.
    const ask = (file, headers) => new Promise((resolve, reject) => {
      http.get(new URL(file, watched.url), { headers }, (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => resolve({ response, body: Buffer.concat(chunks) }));
      }).on('error', reject);
    });
    const table = [
      ['the page', '', 'gzip, deflate, br', 'gzip', 'index.html'],
      ['the script', 'krallo.js', 'gzip', 'gzip', 'krallo.js'],
      ['the WebAssembly', 'krallo.wasm', 'deflate, gzip;q=0.5', 'gzip', 'krallo.wasm'],
      ['the manifest', 'manifest.webmanifest', '*', 'gzip', 'manifest.webmanifest'],
      ['gzip refused', 'krallo.js', 'gzip;q=0, deflate', null, 'krallo.js'],
      ['no Accept-Encoding', 'krallo.wasm', '', null, 'krallo.wasm'],
      ['the pack, compressed already', 'krallo-pictures.pack', 'gzip', null, 'krallo-pictures.pack'],
      ['an icon, compressed already', 'krallo-192.png', 'gzip', null, 'krallo-192.png'],
    ];
    for (const [name, file, accept, encoding, source] of table) {
      const { response, body } = await ask(file, accept ? { 'Accept-Encoding': accept } : {});
      assert.equal(response.statusCode, 200, name);
      assert.equal(response.headers['content-encoding'] ?? null, encoding, name);
      assert.equal(Number(response.headers['content-length']), body.length, name);
      const whole = fs.readFileSync(path.join(site, source));
      assert.ok((encoding ? zlib.gunzipSync(body) : body).equals(whole), `${name}: other bytes`);
      if (encoding) {
        assert.ok(body.length < whole.length, `${name}: not smaller`);
      }
    }
  });
});
