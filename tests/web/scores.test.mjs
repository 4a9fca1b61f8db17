// The high-score list in the browser's storage as players meet it: two windows of one browser
// that store a name each within the same second both keep theirs, and a storage that throws,
// fails or never answers lets the game start and play all the same, with a note beside the stage,
// until a later save reaches it.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { GamePage, engine, openSite } from './game_page.mjs';

const site = process.env.KRALLO_WEB_SITE;
const step = { timeout: 240000 };

const menuPlayY = 0.19;
const playButton = [0.65, -0.56];
const continueAt = [0.65, 0];
const outOfTheWay = [0.95, 0.95];
const red = (r, g, b) => r > 170 && g < 110 && b < 110;

// A page in a window of its own: two windows of one browser both show, and both get frames.
async function openWindow(browser, url) {
  const game = await GamePage.open(browser, url, { width: 1000, height: 700 }, { type: 'window' });
  game.warnings = [];
  game.page.on('console', (message) => game.warnings.push(message.text()));
  // Each window takes the keys sent to it as the focused window does, whichever the system focuses.
  await (await game.page.createCDPSession()).send('Emulation.setFocusEmulationEnabled', { enabled: true });
  return game;
}

// From the title menu through a match lost to the clock (game 1 allows 13.5 s) to the name entry.
async function reachNameEntry(game) {
  const playButtonShown = (picture) => picture.share(game.pixelX(0.4), game.pixelY(-0.46),
    game.pixelX(0.9), game.pixelY(-0.66), (r, g, b) => Math.max(r, g, b) > 200) > 0.02;
  assert.ok(await game.clickAt(0, menuPlayY), 'no pointer over the menu');
  assert.ok(await game.pointAt(...outOfTheWay));
  assert.ok(await game.waitFor(playButtonShown, 'match screen'), 'the match screen does not show');
  assert.ok(await game.clickAt(...playButton));
  assert.ok(await game.pointAt(...outOfTheWay));
  const lost = await game.waitFor((picture) => picture.share(game.pixelX(0.1), game.pixelY(0.2),
    game.pixelX(0.3), game.pixelY(0), red) > 0.01, 'you lost', 60);
  assert.ok(lost, 'no "You lost..."');
  assert.ok(await game.clickAt(...continueAt));
}

const saves = (game) => game.page.$eval('#store-state', (element) => Number(element.dataset.saves));
// Waits for the page to report a save after the `count` it had reported; keeps the screen when none comes.
async function savedSince(game, count, what) {
  try {
    await game.page.waitForFunction((before) => Number(document.getElementById('store-state').dataset.saves) > before,
      { timeout: 20000 }, count);
  } catch (error) {
    await game.capture();
    game.saveScreenshot(`failed-save-${what.replace(/\W+/g, '-')}`);
    const facts = await game.page.evaluate(() => [document.body.dataset.store,
      document.getElementById('store-state').textContent, document.visibilityState]);
    throw new Error(`${what}: no save reported (${facts.join(', ')})`);
  }
}
const storedFile = (game) => game.page.evaluate(() => {
  try {
    return new TextDecoder().decode(Module.FS.readFile('/krallo/highscores.krl'));
  } catch (missing) {
    return '';
  }
});
const namesIn = (file) => file.split('\n').filter(Boolean).map((line) => line.slice(0, line.lastIndexOf(';')));

const skip = (!site && 'KRALLO_WEB_SITE names no built page') ||
  (engine !== 'chromium' && `the second window's focus is emulated through Chromium's DevTools protocol, not in ${engine}`);

describe('the high scores in the browser', { skip }, () => {
  let opened;

  before(async () => {
    opened = await openSite(site);
  }, step);

  after(async () => {
    await opened?.close();
  });

  it('keeps both names when two windows store one each within the same second, three rounds', step, async (t) => {
    const first = await openWindow(opened.browser, opened.url);
    const second = await openWindow(opened.browser, opened.url);
    const names = [];
    for (const [round, pair] of [['ANN', 'BOB'], ['DAN', 'CAT'], ['EVE', 'FAY']].entries()) {
      await Promise.all([reachNameEntry(first), reachNameEntry(second)]);
      const before = await Promise.all([saves(first), saves(second)]);
      // Each types a name; the two Enters follow each other within a few frames.
      await first.keys(...pair[0].toLowerCase());
      await second.keys(...pair[1].toLowerCase());
      const enteredAt = Date.now();
      await Promise.all([first.keys('Enter'), second.keys('Enter')]);
      t.diagnostic(`round ${round + 1}: both Enters within ${Date.now() - enteredAt} ms`);
      await savedSince(first, before[0], `round ${round + 1} first window`);
      await savedSince(second, before[1], `round ${round + 1} second window`);
      names.push(...pair);
      // The page that saved first learns of the other's save without a reload, as the game reloads
      // a file that another game replaced.
      for (const [which, game] of [['first', first], ['second', second]]) {
        const learnt = await game.page.waitForFunction((expected) => {
          let file = '';
          try {
            file = new TextDecoder().decode(Module.FS.readFile('/krallo/highscores.krl'));
          } catch (missing) {
          }
          return expected.every((name) => file.includes(`${name};`));
        }, { timeout: 20000 }, names).catch(() => null);
        assert.ok(learnt, `round ${round + 1}: the ${which} window's list without a reload: ` +
          `${JSON.stringify(await storedFile(game))}; said: ${[...first.warnings, '|', ...second.warnings].join(' ')}`);
      }
      await Promise.all([first.reload(), second.reload()]);
      for (const game of [first, second]) {
        assert.deepEqual(namesIn(await storedFile(game)).sort(), names.slice().sort(),
          `round ${round + 1}: the list after a reload`);
      }
    }
    assert.deepEqual([...first.errors, ...second.errors], []);
    await first.page.close();
    await second.page.close();
  });

  // indexedDB.open as a storage that refuses at once, fails later or never answers, until the test
  // heals it for the rest of the visit.
  const brokenStorage = [
    ['throws', () => { throw new DOMException('The storage is refused', 'SecurityError'); }],
    ['fails', () => {
      const request = {};
      setTimeout(() => {
        request.error = new DOMException('The storage failed', 'UnknownError');
        if (request.onerror) {
          request.onerror({ target: request });
        }
      }, 50);
      return request;
    }],
    ['never answers', () => ({})],
  ];

  // Where the note is and whether all of it shows, in the title bar or column.
  const noteFacts = (page) => page.evaluate(() => {
    const element = document.getElementById('store-note');
    const box = element.getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {
      hidden: element.hidden,
      inWindow: box.width > 0 && box.height > 0 && box.top >= 0 && box.left >= 0 &&
        box.bottom <= window.innerHeight && box.right <= window.innerWidth,
      clearOfStage: box.bottom <= stage.top || box.right <= stage.left,
      whole: element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight,
      stageInWindow: stage.bottom <= window.innerHeight && stage.right <= window.innerWidth,
    };
  });

  it('shows the whole note beside the stage on phones too', step, async () => {
    for (const viewport of [
      { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    ]) {
      const page = await opened.browser.newPage();
      await page.setViewport(viewport);
      await page.evaluateOnNewDocument(() => {
        indexedDB.open = () => { throw new DOMException('The storage is refused', 'SecurityError'); };
      });
      await page.goto(opened.url);
      await page.waitForSelector('body[data-state="running"][data-store="lost"]', { timeout: 60000 });
      assert.deepEqual(await noteFacts(page),
        { hidden: false, inWindow: true, clearOfStage: true, whole: true, stageInWindow: true },
        `${viewport.width} × ${viewport.height}`);
      await page.close();
    }
  });

  for (const [behaviour, open] of brokenStorage) {
    it(`starts and plays when the storage ${behaviour}, says so beside the stage, and stores a later save`, step, async (t) => {
      const page = await opened.browser.newPage();
      await page.setViewport({ width: 1000, height: 700 });
      await page.evaluateOnNewDocument((broken) => {
        const realOpen = indexedDB.open.bind(indexedDB);
        // eslint-disable-next-line no-new-func
        const fake = new Function(`return (${broken})`)();
        // Healed for the rest of the visit, reloads included.
        indexedDB.open = (...args) => (sessionStorage.getItem('storage healed') ? realOpen(...args) : fake());
      }, open.toString());
      const game = new GamePage(page, opened.url);
      game.errors = [];
      page.on('pageerror', (error) => game.errors.push(error.message));
      const start = Date.now();
      await page.goto(opened.url);
      await game.waitUntilRunning();
      t.diagnostic(`running ${Date.now() - start} ms after the page was asked for`);
      assert.equal(await game.page.evaluate(() => document.body.dataset.store), 'lost');

      // The note is in the window, in the title bar or column, and clear of the stage.
      assert.deepEqual(await noteFacts(page),
        { hidden: false, inWindow: true, clearOfStage: true, whole: true, stageInWindow: true });
      assert.match(await page.$eval('#store-note', (element) => element.textContent), /not kept/);

      await page.evaluate(() => sessionStorage.setItem('storage healed', 'yes'));
      await reachNameEntry(game);
      await game.keys('g', 'u', 's', 'Enter');
      await page.waitForSelector('body[data-store="kept"]', { timeout: 20000 });
      assert.equal(await page.$eval('#store-note', (element) => element.hidden), true, 'the note stays');
      await game.reload();
      assert.ok(namesIn(await storedFile(game)).includes('GUS'), 'the later save was not stored');
      // Each case starts from an empty list.
      await page.evaluate(() => new Promise((resolve) => {
        const request = indexedDB.deleteDatabase('/krallo-store');
        request.onsuccess = request.onerror = request.onblocked = () => resolve();
      }));
      assert.deepEqual(game.errors, []);
      await page.close();
    });
  }
});
