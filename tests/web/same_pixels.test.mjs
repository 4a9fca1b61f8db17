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
// The same tolerance holds in every engine. Chromium draws WebGL with SwiftShader, where the
// differences come from; Firefox and WebKit on an X display without a GPU draw it with Mesa's own
// llvmpipe, as the desktop does, and their screens come out the same to the pixel. The renderer
// that the page is told of is printed with the figures: Firefox and WebKit tell a masked name.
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
function compare(seen, expected) {
  const over = { 4: 0, 16: 0, 48: 0 };
  const difference = new PNG({ width, height });
  for (let i = 0; i < expected.length; i += 4) {
    let most = 0;
    for (let c = 0; c < 3; ++c) {
      most = Math.max(most, Math.abs(seen[i + c] - expected[i + c]));
    }
    for (const bound of [4, 16, 48]) {
      over[bound] += most > bound ? 1 : 0;
    }
    const shown = Math.min(255, most * 8);
    difference.data.set([shown, most > 16 ? 0 : shown, most > 16 ? 0 : shown, 255], i);
  }
  return { over, difference };
}

describe('the page draws what Mesa draws', {
  skip: !(page && native) && 'KRALLO_WEB_FRAMES_SITE and KRALLO_NATIVE_FRAMES name no frames',
}, () => {
  let opened;
  let tab;

  before(async () => {
    opened = await openSite(page, ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
    tab = await opened.browser.newPage();
    await tab.goto(opened.url);
    // The page reports the end of the program once every frame is written.
    await tab.waitForSelector('body[data-state="ended"]', { timeout: 150000 });
    console.log(`${engine} draws WebGL with ${await tab.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      const names = gl.getExtension('WEBGL_debug_renderer_info');
      return names ? gl.getParameter(names.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    })}`);
  }, step);

  after(async () => {
    await opened?.close();
  });

  for (const screen of screens) {
    it(`draws the ${screen} screen within the tolerance`, step, async () => {
      const expected = fs.readFileSync(path.join(native, 'frames', `${screen}.rgba`));
      const seen = await fileInPage(tab, `/krallo/frames/${screen}.rgba`);
      assert.equal(seen.length, width * height * 4);
      assert.equal(expected.length, width * height * 4);
      const { over, difference } = compare(seen, expected);
      if (shotFolder) {
        fs.mkdirSync(shotFolder, { recursive: true });
        fs.writeFileSync(path.join(shotFolder, `same-pixels-${screen}-difference.png`), PNG.sync.write(difference));
      }
      const pixels = width * height;
      const summary = `more than 4 apart: ${over[4]}, more than 16: ${over[16]}, more than 48: ${over[48]} of ${pixels}`;
      console.log(`${screen}: ${summary}`);
      assert.ok(over[4] <= 0.02 * pixels, summary);
      assert.ok(over[16] <= 0.0025 * pixels, summary);
      assert.ok(over[48] <= 16, summary);
    });
  }
});
