// The game's page driven as a player drives it, in each engine (KRALLO_BROWSER): one visit from
// the title menu through a lost match and the name entry, a reload that finds the stored score,
// and quit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, it } from 'node:test';
import { playFirstMove, red } from './first_move.mjs';
import { GamePage, freshProfile, openSite, startBrowser } from './game_page.mjs';

const site = process.env.KRALLO_WEB_SITE;

// Where things are, in the game's coordinates.
const menuHighscoresY = 0.07;
const menuQuitY = -0.2;

// Each step is bounded; the limits only stop a test that hangs.
const step = { timeout: 120000 };

describe('the game in a browser', { skip: !site && 'KRALLO_WEB_SITE names no built page' }, () => {
  let opened;
  let game;

  const redIn = (picture, left, bottom, right, top) => picture.share(game.pixelX(left), game.pixelY(top),
    game.pixelX(right), game.pixelY(bottom), red);
  const playBrightness = (picture) => game.brightIn(picture, -0.275, 0.1, 0.275, 0.3, 240);
  const firstRowShown = (picture) => game.brightIn(picture, -0.8, 0.5, 0.8, 0.62, 240) > 0.02;
  // The title's white letters fill about a sixth of their band; a list row far less.
  const titleShown = (picture) => game.brightIn(picture, -0.6, 0.4, 0.6, 0.7, 240) > 0.1;

  before(async () => {
    assert.ok(fs.existsSync(`${site}/index.html`), `no page in ${site}`);
    opened = await openSite(site);
    game = await GamePage.open(opened.browser, opened.url);
  }, step);

  after(async () => {
    await opened?.close();
  });

  it('shows the title menu over the moving backdrop, with the cross-hair at the pointer', step, async () => {
    assert.ok(await game.pointAt(-0.6, -0.7), 'no cross-hair at the pointer');
    const first = await game.capture();
    game.saveScreenshot('title-menu');
    assert.ok(playBrightness(first) < 0.02, '"play" is lit without the pointer on it');
    assert.ok(titleShown(first), 'no title');
    const canvas = await game.page.$eval('#canvas', (element) => ({
      cursor: getComputedStyle(element).cursor, focused: document.activeElement === element,
      width: element.width, height: element.height,
    }));
    assert.deepEqual(canvas, { cursor: 'none', focused: true, width: 800, height: 600 },
      'the canvas is 800 × 600, hides the system pointer and has the keyboard');
    const moved = await game.waitFor((picture) => {
      let changed = 0;
      for (let i = 0; i < first.data.length; i += 4) {
        changed += Math.abs(first.data[i] - picture.data[i]) > 8 ? 1 : 0;
      }
      return changed > first.width * first.height / 100;
    }, 'backdrop moving');
    assert.ok(moved, 'the backdrop does not move');
  });

  it('fits its window as the window changes, drawn at the screen\'s pixels', step, async () => {
    // The largest 4:3 box, its width a multiple of 4, under the title bar and within the margins.
    const stageIn = (width, height) => {
      const stageWidth = Math.floor(Math.min(width - 48, ((height - 48 - 52) * 4) / 3) / 4) * 4;
      return [stageWidth, (stageWidth * 3) / 4];
    };
    for (const [width, height] of [[1280, 900], [1000, 700]]) {
      await game.page.setViewport({ width, height });
      const [stageWidth, stageHeight] = stageIn(width, height);
      const fitted = await game.page.waitForFunction((w, h) => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return box.width === w && box.height === h && box.left >= 0 && box.right <= innerWidth &&
          box.bottom <= innerHeight && canvas.width === Math.round(w * devicePixelRatio) &&
          canvas.height === Math.round(h * devicePixelRatio);
      }, { timeout: 20000 }, stageWidth, stageHeight).then(() => true, () => false);
      assert.ok(fitted, `no ${stageWidth} × ${stageHeight} stage in a ${width} × ${height} window`);
      await game.measure();
      assert.ok(await game.pointAt(-0.6, -0.7), `no cross-hair at the pointer in a ${width} × ${height} window`);
    }
  });

  it('lights "play" under the pointer', step, async () => {
    assert.ok(await game.pointAt(0.2, 0.15));
    assert.ok(await game.waitFor((picture) => playBrightness(picture) > 0.08, 'play lit'),
      '"play" is not lit under the pointer');
    game.saveScreenshot('title-menu-play-lit');
  });

  it('answers a move in a match with a red mark', step, async () => {
    await playFirstMove(game, 'match');
  });

  it('loses the match by the clock', step, async () => {
    // Game 1 allows 13.5 s; then "You lost..." shows in red over "Click to continue" in white,
    // their right ends beside the board, where no mark can be.
    const lost = await game.waitFor((picture) => redIn(picture, 0.1, 0.0, 0.3, 0.2) > 0.01 &&
      game.brightIn(picture, 0.1, -0.1, 0.3, 0.0, 240) > 0.03, 'you lost', 40);
    assert.ok(lost, 'no "You lost..."');
    game.saveScreenshot('match-lost');
  });

  it('takes a typed name and Enter in the name entry', step, async () => {
    assert.ok(await game.clickAt(0.65, 0));  // continue: the empty table takes any score
    const nameBand = (picture) => game.brightIn(picture, -0.5, 0.0, 0.5, 0.3, 240);
    const before = nameBand(await game.capture());
    game.saveScreenshot('name-entry');
    await game.keys('a', 'n', 'n', 'Enter');
    assert.ok(await game.waitFor((picture) => nameBand(picture) > before + 0.01, 'typed name'),
      'the typed name is not shown');
    game.saveScreenshot('name-entry-confirmed');
    // The page reports each time the table has reached the browser's storage.
    await game.page.waitForSelector('#store-state:not([data-saves="0"])', { timeout: 20000 });
  });

  it('shows the stored name in the high-score list after a reload', step, async () => {
    await game.reload();
    assert.ok(await game.clickAt(0, menuHighscoresY));
    assert.ok(await game.pointAt(0.95, -0.95));
    assert.ok(await game.waitFor(firstRowShown, 'first row'), 'the first row of the list is empty');
    const list = await game.capture();
    game.saveScreenshot('highscores-after-reload');
    assert.ok(game.brightIn(list, -0.8, 0.38, 0.8, 0.5, 200) < 0.002, 'a second row is drawn');

    // The same list in a profile of its own is empty: the row came from this browser's storage.
    const elsewhere = freshProfile();
    const otherBrowser = await startBrowser(elsewhere);
    try {
      const other = await GamePage.open(otherBrowser, game.url);
      assert.ok(await other.clickAt(0, menuHighscoresY));
      assert.ok(await other.pointAt(0.95, -0.95));
      const empty = await other.capture();
      assert.ok(!firstRowShown(empty), 'a fresh browser shows a stored row');
    } finally {
      await otherBrowser.close();
      fs.rmSync(elsewhere, { recursive: true, force: true });
    }
  });

  it('ends the game on "quit" or Escape, and the page says so and offers to start again', step, async () => {
    assert.ok(await game.clickAt(0.95, -0.95));  // leave the list
    assert.ok(await game.waitFor(titleShown, 'menu again'), 'the menu does not come back');
    assert.ok(await game.clickAt(0, menuQuitY));
    await game.page.waitForSelector('body[data-state="ended"]', { timeout: 20000 });
    const notice = await game.page.$eval('#notice', (element) => ({
      hidden: element.hidden, text: element.textContent,
    }));
    assert.equal(notice.hidden, false);
    assert.match(notice.text, /The game has ended\./);
    await game.capture();
    game.saveScreenshot('ended');

    await Promise.all([game.page.waitForNavigation(), game.page.click('#again')]);
    await game.waitUntilRunning();
    assert.ok(await game.pointAt(-0.6, -0.7), 'the game did not start again');
    assert.ok(await game.waitFor(titleShown, 'title again'), 'no title menu after starting again');

    // Escape held in the menu quits too: the restarted game has the keyboard.
    await game.page.keyboard.down('Escape');
    await game.page.waitForSelector('body[data-state="ended"]', { timeout: 20000 });
    await game.page.keyboard.up('Escape');
    assert.deepEqual(game.errors, []);
  });
});
