// The screens drawn in the page through the web layer's OpenGL subset against the same screens
// drawn by Mesa on the desktop: the scene-frames program (tests/web/scenes/) reaches each screen
// in the same fixed state in both and keeps the frame before it is presented.
//
// The tolerance: the two renderers filter textures with different precision, so most pixels of
// textured quads may be one step apart and the edges of linearly filtered glyphs a few more; and
// where an edge of the turned board crosses a pixel centre, each renderer's edge rules may give
// that pixel to a different side. So for each screen, per pixel the largest channel difference:
//   at most 2 % of the pixels more than 4 apart, at most 0.25 % more than 16 apart,
//   and at most 16 pixels more than 48 apart.
// On a larger or denser screen the drawing buffer holds more pixels; its frame is taken down to
// 800 × 600 by the pixel under each pixel's centre, as a screenshot scaled to the game's window.
// There an edge that the game's window puts on a pixel's border may fall on either side, so each
// pixel is compared with the closest of the other frame's pixels around it (3 × 3), both ways. At
// a whole scale (3 × 3 buffer pixels for one) the tolerance is the same; at any other scale each
// pixel's texels are taken at points up to half a buffer pixel away from the window's, which
// changes the small, minified glyphs of the text most (the credits' page of text is the worst):
//   at most 8 % more than 4 apart, 5 % more than 16 apart and 2 % more than 48 apart.
// A picture drawn at the wrong size or place fails either by far: most of its edges move.
// The same tolerance holds in every engine. Chromium draws WebGL with SwiftShader, where the
// differences come from; Firefox and WebKit on an X display without a GPU draw it with Mesa's own
// llvmpipe, as the desktop does, and their screens come out the same to the pixel. The renderer
// that the page is told of is printed with the figures: Firefox and WebKit tell a masked name.
// The phones' and the dense screen's metrics are emulated, which Chromium alone does here.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { PNG } from 'pngjs';
import { engine, fileInPage, openSite } from './game_page.mjs';

const page = process.env.KRALLO_WEB_FRAMES_SITE;
const native = process.env.KRALLO_NATIVE_FRAMES;
const shotFolder = process.env.KRALLO_WEB_SCREENSHOTS || '';
const width = 800;
const height = 600;
const screens = ['title', 'credits', 'list', 'match-ready', 'match-playing', 'match-turned',
  'quit-question', 'lost', 'name-entry'];
const step = { timeout: 180000 };

// The share of pixels whose largest channel difference exceeds each bound, and where.
// With `reach` 1, a pixel is compared with the closest of the other frame's pixels around it (the
// 3 × 3 box), both ways: edges may have moved by up to a pixel.
function compare(seen, expected, reach = 0) {
  const over = { 4: 0, 16: 0, 48: 0 };
  const difference = new PNG({ width, height });
  const apart = (a, i, b, j) => Math.max(Math.abs(a[i] - b[j]), Math.abs(a[i + 1] - b[j + 1]),
    Math.abs(a[i + 2] - b[j + 2]));
  const closest = (a, b, x, y) => {
    let least = 255;
    for (let dy = -reach; dy <= reach; ++dy) {
      for (let dx = -reach; dx <= reach; ++dx) {
        const sx = Math.min(width - 1, Math.max(0, x + dx));
        const sy = Math.min(height - 1, Math.max(0, y + dy));
        least = Math.min(least, apart(a, (y * width + x) * 4, b, (sy * width + sx) * 4));
      }
    }
    return least;
  };
  for (let i = 0; i < expected.length; i += 4) {
    const x = (i / 4) % width;
    const y = Math.floor(i / 4 / width);
    const most = Math.max(closest(seen, expected, x, y), closest(expected, seen, x, y));
    for (const bound of [4, 16, 48]) {
      over[bound] += most > bound ? 1 : 0;
    }
    const shown = Math.min(255, most * 8);
    difference.data.set([shown, most > 16 ? 0 : shown, most > 16 ? 0 : shown, 255], i);
  }
  return { over, difference };
}

// The window the game was written for, and screens on which the stage is larger or denser: there
// the drawing buffer holds more pixels, and its frame taken down onto 800 × 600 (as a
// screenshot scaled to the game's window) is held to the same tolerance.
const pixels = width * height;
const sameScale = { reach: 0, 4: 0.02 * pixels, 16: 0.0025 * pixels, 48: 16 };
const wholeScale = { ...sameScale, reach: 1 };
const otherScale = { reach: 1, 4: 0.08 * pixels, 16: 0.05 * pixels, 48: 0.02 * pixels };
const allScreenSizes = [
  ['in an 800 × 600 stage', { width: 1000, height: 700 }, sameScale],
  ['on a phone in portrait (390 × 844 at 3)',
    { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, otherScale],
  ['on a phone in landscape (844 × 390 at 3)',
    { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, otherScale],
  // The stage at 1376 × 1032 CSS pixels, its buffer capped at 2400 × 1800: three times the window.
  ['on a full HD screen at 2 (1920 × 1080)', { width: 1920, height: 1080, deviceScaleFactor: 2 }, wholeScale],
];
const screenSizes = engine === 'chromium' ? allScreenSizes : allScreenSizes.slice(0, 1);

describe('the page draws what Mesa draws', {
  skip: !(page && native) && 'KRALLO_WEB_FRAMES_SITE and KRALLO_NATIVE_FRAMES name no frames',
}, () => {
  let opened;

  before(async () => {
    opened = await openSite(page, ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  }, step);

  after(async () => {
    await opened?.close();
  });

  for (const [sizeName, viewport, tolerance] of screenSizes) {
    describe(sizeName, () => {
      let tab;
      let buffer;

      before(async () => {
        tab = await opened.browser.newPage();
        await tab.setViewport(viewport);
        await tab.goto(opened.url);
        // The page reports the end of the program once every frame is written.
        await tab.waitForSelector('body[data-state="ended"]', { timeout: 150000 });
        buffer = await tab.$eval('#canvas', (canvas) => `${canvas.width} × ${canvas.height}`);
        console.log(`${engine} draws WebGL with ${await tab.evaluate(() => {
          const gl = document.createElement('canvas').getContext('webgl');
          const names = gl.getExtension('WEBGL_debug_renderer_info');
          return names ? gl.getParameter(names.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
        })}`);
      }, step);

      after(async () => {
        await tab?.close();
      });

      for (const screen of screens) {
        it(`draws the ${screen} screen within the tolerance`, step, async () => {
          const expected = fs.readFileSync(path.join(native, 'frames', `${screen}.rgba`));
          const seen = await fileInPage(tab, `/krallo/frames/${screen}.rgba`);
          assert.equal(seen.length, width * height * 4);
          assert.equal(expected.length, width * height * 4);
          const { over, difference } = compare(seen, expected, tolerance.reach);
          const size = `${viewport.width}x${viewport.height}x${viewport.deviceScaleFactor || 1}`;
          if (shotFolder) {
            fs.mkdirSync(shotFolder, { recursive: true });
            fs.writeFileSync(path.join(shotFolder, `same-pixels-${size}-${screen}-difference.png`),
              PNG.sync.write(difference));
          }
          const summary = `more than 4 apart: ${over[4]}, more than 16: ${over[16]}, more than 48: ${over[48]} of ${pixels}`;
          console.log(`${size} (drawing buffer ${buffer}${tolerance.reach ? ', the closest pixel around' : ''}) ${screen}: ${summary}`);
          for (const bound of [4, 16, 48]) {
            assert.ok(over[bound] <= tolerance[bound], summary);
          }
        });
      }
    });
  }
});
