// Offline play on the desktop, in every engine: after one visit the service worker keeps the
// whole build, and with the server stopped the page loads from it and a match plays with the
// mouse. (phone.test.mjs does the same on an emulated phone in Chromium.)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, it } from 'node:test';
import { playFirstMove } from './first_move.mjs';
import { GamePage, engine, keptBuild, openSite, stopServer } from './game_page.mjs';

const site = process.env.KRALLO_WEB_SITE;
const step = { timeout: 120000 };

describe(`offline play in ${engine}`, { skip: !site && 'KRALLO_WEB_SITE names no built page' }, () => {
  let opened;
  let game;

  before(async () => {
    opened = await openSite(site);
    game = await GamePage.open(opened.browser, opened.url);
  }, step);

  after(async () => {
    await opened?.close();
  });

  it('keeps the whole build after one visit, and plays a match with the server stopped', step, async (t) => {
    if (!(await game.page.evaluate(() => 'serviceWorker' in navigator))) {
      t.skip(`${engine} runs the page under automation without service workers: nothing is kept offline`);
      return;
    }
    const cached = await keptBuild(game.page);
    assert.equal(cached.names.length, 1, `caches: ${cached.names}`);
    t.diagnostic(`kept as ${cached.names[0]}: ${cached.files.map((kept) => kept.file).join(', ')}`);
    for (const file of fs.readdirSync(site).filter((name) => name !== 'service-worker.js')) {
      assert.ok(cached.files.some((kept) => kept.file === file), `${file} is not kept`);
    }

    await stopServer(opened.server);
    await game.reload();
    await playFirstMove(game, 'offline-match');
    assert.deepEqual(game.errors, []);
  });
});
