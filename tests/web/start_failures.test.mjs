// A start that fails says in the page which step failed: a browser that gives no WebGL context,
// a picture pack or a program that does not load. Each in a browser of its own, which no service
// worker serves yet. Not in WebKit: its W3C WebDriver can neither answer requests in the
// browser's place nor run a script before the page's own.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, it } from 'node:test';
import { serve } from '../../web/serve.mjs';
import { engine, freshProfile, startBrowser, stopServer } from './game_page.mjs';

const site = process.env.KRALLO_WEB_SITE;
const step = { timeout: 120000 };
const skip = (!site && 'KRALLO_WEB_SITE names no built page') ||
  (engine === 'webkit' && 'WebKit\'s W3C WebDriver can neither answer requests nor run a script before the page\'s own');

describe('a start that fails', { skip }, () => {
  let server;

  before(async () => {
    server = await serve(site, 0);
  }, step);

  after(async () => {
    if (server?.listening) {
      await stopServer(server);
    }
  });

  // The page's notice once the game has ended, with what it offers, in a browser of its own
  // that has no service worker yet.
  async function endedNotice(arrange) {
    const profile = freshProfile();
    const browser = await startBrowser(profile);
    const page = await browser.newPage();
    try {
      await arrange(page);
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.waitForSelector('body[data-state="ended"]', { timeout: 60000 });
      return await page.$eval('#notice', (element) => ({
        hidden: element.hidden,
        text: element.querySelector('#notice-text').textContent,
        again: !element.querySelector('#again').hidden,
      }));
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }

  it('says that the browser gave no WebGL context', step, async () => {
    const notice = await endedNotice((page) => page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    }));
    assert.deepEqual(notice, {
      hidden: false, text: 'The game could not start: this browser gave it no WebGL context.', again: true,
    });
  });

  // The server answers 404 for one file of the site.
  const without = (file) => async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).pathname.endsWith(`/${file}`)) {
        request.respond({ status: 404, contentType: 'text/plain', body: 'gone' });
      } else {
        request.continue();
      }
    });
  };

  it('says that the pictures did not load', step, async () => {
    assert.deepEqual(await endedNotice(without('krallo-pictures.pack')), {
      hidden: false, text: 'The game could not start: its pictures (krallo-pictures.pack) did not load.', again: true,
    });
  });

  it('says that the program did not load', step, async () => {
    assert.deepEqual(await endedNotice(without('krallo.wasm')), {
      hidden: false, text: 'The game could not start: the program did not load.', again: true,
    });
  });
});
