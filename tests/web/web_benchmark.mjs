// Measures the pages that web-benchmark.sh built: node web_benchmark.mjs FOLDER SECONDS
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from '../../web/serve.mjs';
import { GamePage, freshProfile, startBrowser } from './game_page.mjs';

const [folder, secondsArgument] = process.argv.slice(2);
const seconds = Number(secondsArgument || 3);

// Frames per second that the page shows, the median of three spans of `seconds` after a warm-up:
// the game draws one frame per animation frame.
async function frameRate(game) {
  await game.frames(60);
  const rates = [];
  for (let round = 0; round < 3; ++round) {
    rates.push(await frameRateOnce(game.page));
  }
  return rates.sort((a, b) => a - b)[1];
}

function frameRateOnce(page) {
  return page.evaluate((span) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const step = (now) => {
      ++frames;
      if (now - start < span * 1000) {
        requestAnimationFrame(step);
      } else {
        resolve(frames / ((now - start) / 1000));
      }
    };
    requestAnimationFrame(step);
  }), seconds);
}

function download(site) {
  let bytes = 0;
  let compressed = 0;
  const parts = {};
  for (const name of fs.readdirSync(site)) {
    if (/\.(wasm|js|data)$/.test(name)) {
      const data = fs.readFileSync(path.join(site, name));
      parts[path.extname(name).slice(1)] = data.length;
      bytes += data.length;
      compressed += zlib.gzipSync(data, { level: 9 }).length;
    }
  }
  return { bytes, compressed, parts };
}

const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

async function measure(site, withGame) {
  const server = await serve(site, 0);
  const profile = freshProfile();
  const browser = await startBrowser(profile, ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  try {
    const game = await GamePage.open(browser, `http://127.0.0.1:${server.address().port}/`);
    const result = {};
    if (!withGame) {
      result.floor = await frameRate(game);
      return result;
    }
    await game.pointAt(-0.6, -0.7);
    result.title = await frameRate(game);
    await game.clickAt(0, 0.19);  // "play" in the menu
    await game.clickAt(0.65, -0.56);  // the match screen's "play": the clock runs
    await game.clickAt(-0.3, 0);  // a move, answered at once
    await game.pointAt(0.95, 0.95);
    result.match = await frameRate(game);
    return result;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A match lasts 13.5 s at first: three spans of the match must end before its clock does.
const builds = [
  ['floor', path.join(folder, 'floor'), false],
  ['game with Asyncify', path.join(folder, 'asyncify'), true],
  ['game without Asyncify', path.join(folder, 'plain'), true],
];
console.log(`Frames per second, median of 3 spans of ${seconds} s, uncapped, headless Chromium with SwiftShader`);
for (const [name, site, withGame] of builds) {
  const rates = await measure(site, withGame);
  const size = download(site);
  const shown = Object.entries(rates).map(([what, fps]) => `${what} ${fps.toFixed(1)}`).join(', ');
  const parts = Object.entries(size.parts).map(([kind, bytes]) => `${kind} ${kib(bytes)}`).join(' + ');
  console.log(`${name}: ${shown} fps; download ${kib(size.bytes)} (${parts}), ${kib(size.compressed)} gzipped`);
}
