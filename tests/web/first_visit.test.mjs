// A first visit to the page from a plain static server that compresses nothing: what it
// transfers in all, and the pictures that the program then finds in its working folder. Chromium
// alone: the bytes, headers included, come from its network log over the DevTools protocol.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, it } from 'node:test';
import { engine, fileInPage, openSite } from './game_page.mjs';

const site = process.env.KRALLO_WEB_SITE;
const dataFolder = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'data');
const firstVisitLimit = 1.3e6;
const step = { timeout: 120000 };

const skip = (!site && 'KRALLO_WEB_SITE names no built page') ||
  (engine !== 'chromium' && `the transfer is counted from Chromium's network log, not in ${engine}`);

describe('a first visit', { skip }, () => {
  let opened;
  let page;
  const transferred = new Map();

  before(async () => {
    opened = await openSite(site);
    page = await opened.browser.newPage();
    // Bytes as they came over the connection, headers included, for every request of the page.
    const network = await page.createCDPSession();
    await network.send('Network.enable');
    await network.send('Network.setCacheDisabled', { cacheDisabled: true });
    const urls = new Map();
    network.on('Network.requestWillBeSent', (event) => urls.set(event.requestId, event.request.url));
    network.on('Network.loadingFinished', (event) => {
      transferred.set(urls.get(event.requestId) || event.requestId, event.encodedDataLength);
    });
    await page.goto(opened.url);
    await page.waitForSelector('body[data-state="running"]', { timeout: 60000 });
  }, step);

  after(async () => {
    await opened?.close();
  });

  it(`transfers at most ${firstVisitLimit / 1e6} MB in all`, step, async () => {
    const total = [...transferred.values()].reduce((sum, bytes) => sum + bytes, 0);
    const parts = [...transferred].map(([url, bytes]) => `${path.basename(new URL(url).pathname) || '/'} ${bytes}`);
    console.log(`first visit: ${total} bytes (${parts.join(', ')})`);
    assert.ok(transferred.size >= 4, `too few requests seen: ${parts.join(', ')}`);
    assert.ok(total <= firstVisitLimit, `the first visit transferred ${total} bytes: ${parts.join(', ')}`);
  });

  it('leaves the five pictures in the working folder, byte for byte', step, async () => {
    const pictures = fs.readdirSync(dataFolder).filter((name) => name.endsWith('.bmp')).sort();
    assert.equal(pictures.length, 5);
    for (const name of pictures) {
      const inPage = await fileInPage(page, `/krallo/${name}`);
      assert.ok(inPage.equals(fs.readFileSync(path.join(dataFolder, name))), `${name} differs`);
    }
  });
});
