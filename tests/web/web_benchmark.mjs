// Measures the pages that web-benchmark.sh built: node web_benchmark.mjs FOLDER SECONDS
// For the floor and each screen of the game: frames per second uncapped, and the main thread's
// busy time per frame at the display's 60 Hz (the browser's own TaskDuration metric), each with
// its ratio to the floor of the same run; then each build's download.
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
    rates.push((await framesIn(game.page, seconds)).rate);
  }
  return rates.sort((a, b) => a - b)[1];
}

function framesIn(page, span) {
  return page.evaluate((spanSeconds) => new Promise((resolve) => {
    let frames = 0;
    let start = 0;
    const step = (now) => {
      if (start === 0) {
        start = now;
      } else {
        ++frames;
      }
      if (now - start < spanSeconds * 1000) {
        requestAnimationFrame(step);
      } else {
        resolve({ frames, rate: frames / ((now - start) / 1000) });
      }
    };
    requestAnimationFrame(step);
  }), span);
}

// Milliseconds of main-thread work per frame shown: the browser's TaskDuration over a span,
// shared among the frames of that span.
async function mainThreadPerFrame(game) {
  await game.frames(30);
  const before = (await game.page.metrics()).TaskDuration;
  const { frames } = await framesIn(game.page, seconds);
  const after = (await game.page.metrics()).TaskDuration;
  return ((after - before) * 1000) / frames;
}

function download(site) {
  let bytes = 0;
  const parts = {};
  for (const name of fs.readdirSync(site)) {
    const data = fs.readFileSync(path.join(site, name));
    if (fs.statSync(path.join(site, name)).isFile()) {
      parts[name] = data.length;
      bytes += data.length;
    }
  }
  return { bytes, parts };
}

const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

// Each screen from a fresh load of the page, reached as a player reaches it.
const screens = [
  ['title', async (game) => { await game.pointAt(-0.6, -0.7); }],
  ['credits', async (game) => { await game.clickAt(0, -0.05); await game.pointAt(0.95, -0.95); }],
  ['list', async (game) => { await game.clickAt(0, 0.07); await game.pointAt(0.95, -0.95); }],
  ['match ready', async (game) => { await game.clickAt(0, 0.19); await game.pointAt(0.95, 0.95); }],
  ['match playing', async (game) => {
    await game.clickAt(0, 0.19);  // "play" in the menu
    await game.clickAt(0.65, -0.56);  // the match screen's "play": the clock runs
    await game.clickAt(-0.3, 0);  // a move, answered at once
    await game.pointAt(0.95, 0.95);
  }],
];

async function measure(site, withGame, uncapped) {
  const server = await serve(site, 0);
  const profile = freshProfile();
  const flags = uncapped ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : [];
  const browser = await startBrowser(profile, flags);
  const measured = uncapped ? frameRate : mainThreadPerFrame;
  try {
    const url = `http://127.0.0.1:${server.address().port}/`;
    const result = {};
    for (const [name, reach] of withGame ? screens : [['floor', async () => {}]]) {
      const game = await GamePage.open(browser, url);
      await reach(game);
      result[name] = await measured(game);
      await game.page.close();
    }
    return result;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A match lasts 13.5 s at first: the spans of the match must end before its clock does.
const builds = [
  ['game with Asyncify', path.join(folder, 'asyncify')],
  ['game without Asyncify', path.join(folder, 'plain')],
].filter(([, site]) => fs.existsSync(site));
const floorSite = path.join(folder, 'floor');
console.log(`Headless Chromium with SwiftShader; uncapped frames per second, the median of 3 spans of ${seconds} s;`);
console.log(`main-thread milliseconds per frame at 60 Hz over ${seconds} s (TaskDuration); ratios to the floor`);
const floorRate = (await measure(floorSite, false, true)).floor;
const floorBusy = (await measure(floorSite, false, false)).floor;
console.log(`floor (plain WebGL): ${floorRate.toFixed(1)} fps, ${floorBusy.toFixed(3)} ms per frame`);
for (const [name, site] of builds) {
  const rates = await measure(site, true, true);
  const busy = await measure(site, true, false);
  const size = download(site);
  console.log(`${name}:`);
  for (const screen of Object.keys(rates)) {
    console.log(`  ${screen.padEnd(14)} ${rates[screen].toFixed(1).padStart(7)} fps (${(rates[screen] / floorRate).toFixed(2)} of the floor's), ` +
      `${busy[screen].toFixed(3)} ms per frame (${(busy[screen] / floorBusy).toFixed(2)} times the floor's)`);
  }
  const parts = Object.entries(size.parts).map(([file, bytes]) => `${file} ${kib(bytes)}`).join(' + ');
  console.log(`  download ${kib(size.bytes)} (${parts}), ${(size.bytes / 1e6).toFixed(2)} MB`);
}
