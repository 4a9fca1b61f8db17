// A match in a tab that the player leaves for another one: while the page is hidden it gets no
// frames, and the game's clock stands still with it; back in the tab, the match plays on with the
// time it had.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { GamePage, engine, openSite } from './game_page.mjs';

const site = process.env.KRALLO_WEB_SITE;
const step = { timeout: 180000 };

const menuPlayY = 0.19;
const playButton = [0.65, -0.56];
const boardCentre = [-0.3, 0];
const outOfTheWay = [0.95, 0.95];
const gameOneSeconds = 13.5;
const awaySeconds = 15;
const red = (r, g, b) => r > 170 && g < 110 && b < 110;

// Not in WebKit: the tab in front is a second page, and a WebKit session drives one window.
const skip = (!site && 'KRALLO_WEB_SITE names no built page') ||
  (engine === 'webkit' && 'a WebKit session drives one window, so no second tab comes in front');

describe('a hidden page', { skip }, () => {
  let opened;
  let game;

  before(async () => {
    opened = await openSite(site);
    game = await GamePage.open(opened.browser, opened.url);
  }, step);

  after(async () => {
    await opened?.close();
  });

  it(`keeps a match's time while another tab is in front for ${awaySeconds} s`, step, async (t) => {
    const redIn = (picture, left, bottom, right, top) => picture.share(game.pixelX(left), game.pixelY(top),
      game.pixelX(right), game.pixelY(bottom), red);
    const boardRed = (picture) => redIn(picture, -0.7, -0.532, 0.1, 0.532);
    const lost = (picture) => redIn(picture, 0.1, 0.0, 0.3, 0.2) > 0.01;
    const playButtonShown = (picture) => picture.share(game.pixelX(0.4), game.pixelY(-0.46),
      game.pixelX(0.9), game.pixelY(-0.66), (r, g, b) => Math.max(r, g, b) > 200) > 0.02;

    assert.ok(await game.clickAt(0, menuPlayY));
    assert.ok(await game.pointAt(...outOfTheWay));
    assert.ok(await game.waitFor(playButtonShown, 'match screen'), 'the match screen does not show');
    assert.ok(await game.clickAt(...playButton));
    const started = Date.now();
    assert.ok(await game.pointAt(...outOfTheWay));

    // The player looks at another tab; the time away is the point of the test.
    const other = await opened.browser.newPage();
    await other.bringToFront();
    assert.equal(await game.page.evaluate(() => document.visibilityState), 'hidden');
    const playedBefore = (Date.now() - started) / 1000;
    await new Promise((resolve) => setTimeout(resolve, awaySeconds * 1000));
    await game.page.bringToFront();
    await other.close();
    const back = Date.now();
    assert.equal(await game.page.evaluate(() => document.visibilityState), 'visible');

    // The match goes on: a move is answered, and the clock runs out only after the time it had.
    const redBefore = boardRed(await game.capture());
    assert.ok(!lost(await game.capture()), 'the match was lost while the page was hidden');
    game.saveScreenshot('hidden-page-back');
    assert.ok(await game.clickAt(...boardCentre));
    assert.ok(await game.pointAt(...outOfTheWay));
    assert.ok(await game.waitFor((picture) => boardRed(picture) > redBefore + 0.002, 'red mark after coming back'),
      'no answer to a move after coming back');
    assert.ok(await game.waitFor(lost, 'you lost after coming back', 60), 'the clock does not run after coming back');
    const playedAfter = (Date.now() - back) / 1000;
    t.diagnostic(`played ${playedBefore.toFixed(1)} s before hiding and ${playedAfter.toFixed(1)} s after coming back`);
    // The test's clock starts before the game's and sees the loss after it: up to a second of margin.
    assert.ok(playedBefore + playedAfter > gameOneSeconds - 1,
      `only ${playedAfter.toFixed(1)} s were left after ${playedBefore.toFixed(1)} s of play`);
    assert.deepEqual(game.errors, []);
  });
});
