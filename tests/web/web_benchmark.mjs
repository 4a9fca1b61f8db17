// Measures the pages that web-benchmark.sh built: node web_benchmark.mjs FOLDER SECONDS
// For each screen of the game, every build of it against three floors in the same turns: the floor in plain WebGL
// alone on a page of its own, the same in the game's page in the game's place, and the native
// benchmark's floor frame drawn through the web layer and presented as the game presents its own:
// - uncapped: frames per second;
// - at the display's 60 Hz: the main thread's busy time per frame (the browser's own TaskDuration
//   metric), and the processor time of the page's main thread per frame.
// A shared machine's other work changes the frame rate and TaskDuration from one second to the
// next; the main thread's processor time counts only its own work, so its ratio stays put. (The
// whole browser's processor time says nothing uncapped: SwiftShader's threads wait by spinning.)
// Then each build's download, and its start: the first and the second visit to the title menu, with
// the total blocking time (startup_benchmark.mjs).
import fs from 'node:fs';
import path from 'node:path';
import { serve } from '../../web/serve.mjs';
import { GamePage, engine, freshProfile, startBrowser } from './game_page.mjs';
import { measureStarts } from './startup_benchmark.mjs';

// TaskDuration and the main thread's processor time come from Chromium's DevTools protocol.
if (engine !== 'chromium') {
  throw new Error(`the web benchmark measures Chromium, not ${engine}: leave KRALLO_BROWSER unset`);
}

const [folder, secondsArgument] = process.argv.slice(2);
const seconds = Number(secondsArgument || 1);
const roundsPerScreen = 5;
const floors = [
  ['alone', path.join(folder, 'floor')],
  ['in the page', path.join(folder, 'floor-in-page')],
  ['through the layer', path.join(folder, 'layer-floor')],
];

// Frames that the page shows in a span of `span` seconds, and their rate; the game draws one
// frame per animation frame.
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

// The processes of a browser (its process group), and for each whether it is a page's (a renderer).
function processesOf(browser) {
  const group = browser.process().pid;
  const found = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[2]) === group) {
        const commandLine = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
        found.push({ pid: entry, renderer: commandLine.includes('--type=renderer') });
      }
    } catch {
      // a process that ended meanwhile
    }
  }
  return found;
}

// Nanoseconds that a thread has run on a processor (the scheduler's own count).
function threadTime(pid, tid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
  } catch {
    return 0;
  }
}

// Processor time so far of the main threads of the browser's pages; one page is open at a time.
function mainThreadTime(browser) {
  let time = 0;
  for (const { pid, renderer } of processesOf(browser)) {
    if (renderer) {
      time += threadTime(pid, pid);
    }
  }
  return time;
}

// One span, uncapped: frames per second.
async function uncappedSpan(browser, page) {
  return { rate: (await framesIn(page, seconds)).rate };
}

// One span at 60 Hz: milliseconds per frame of main-thread busy time (TaskDuration, shared among
// the frames of the span) and of the main thread's processor time.
async function displaySpan(browser, page) {
  const before = (await page.metrics()).TaskDuration;
  const threadBefore = mainThreadTime(browser);
  const { frames } = await framesIn(page, seconds);
  const threadAfter = mainThreadTime(browser);
  const after = (await page.metrics()).TaskDuration;
  return { busy: ((after - before) * 1000) / frames, mainThread: (threadAfter - threadBefore) / 1e6 / frames };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The floors and the builds of the game on a screen measured in turns, each page in a browser of
// its own: the browsers not measured are stopped (every process of each, by its process group),
// so that they never share the processor, and each round of spans sees the same load of the
// machine. For each build, figure and floor: the floor's median, the build's median, and the
// median of the rounds' ratios.
// `ready(which)` readies a page before its first span.
async function inTurns(browsers, pages, span, rounds, ready) {
  const spans = pages.map(() => []);
  const pause = (browser, paused) => process.kill(-browser.process().pid, paused ? 'SIGSTOP' : 'SIGCONT');
  try {
    for (let round = 0; round < rounds; ++round) {
      for (let which = 0; which < pages.length; ++which) {
        browsers.forEach((browser, other) => { if (other !== which) pause(browser, true); });
        pause(browsers[which], false);
        if (round === 0) {
          await ready(which);
        }
        await framesIn(pages[which], 0.1);  // the page drawing again after its pause
        spans[which].push(await span(browsers[which], pages[which]));
      }
    }
  } finally {
    for (const browser of browsers) {
      pause(browser, false);
    }
  }
  const floorSpans = spans.slice(0, floors.length);
  return spans.slice(floors.length).map((game) => {
    const result = {};
    for (const figure of Object.keys(game[0])) {
      const values = (list) => list.map((measured) => measured[figure]);
      result[figure] = {
        game: median(values(game)),
        floors: floorSpans.map((floor) => ({
          floor: median(values(floor)),
          ratio: median(values(game).map((value, turn) => value / values(floor)[turn])),
        })),
      };
    }
    return result;
  });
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
  // A match lasts 13.5 s at first: its rounds end before its clock does.
  ['match playing', async (game) => {
    await game.clickAt(0, 0.19);  // "play" in the menu
    await game.clickAt(0.65, -0.56);  // the match screen's "play": the clock runs
    await game.clickAt(-0.3, 0);  // a move, answered at once
    await game.pointAt(0.95, 0.95);
  }, 2],
];

// Each floor and each build of the game in a browser of its own; each screen from a fresh page of
// each, reached just before the page's first span (a playing match's clock runs meanwhile). For
// each screen, each build's figures.
async function measure(sites, uncapped) {
  const all = [...floors.map(([, floorSite]) => floorSite), ...sites];
  const servers = await Promise.all(all.map((served) => serve(served, 0)));
  const profiles = servers.map(() => freshProfile());
  const flags = uncapped ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : [];
  const browsers = await Promise.all(profiles.map((profile) => startBrowser(profile, flags)));
  const urls = servers.map((server) => `http://127.0.0.1:${server.address().port}/`);
  try {
    const result = {};
    for (const [name, reach, rounds = roundsPerScreen] of screens) {
      const pages = [];
      for (let which = 0; which < browsers.length; ++which) {
        pages.push(await GamePage.open(browsers[which], urls[which]));
      }
      const ready = async (which) => {
        if (which >= floors.length) {
          await reach(pages[which]);
        }
      };
      result[name] = await inTurns(browsers, pages.map((opened) => opened.page), uncapped ? uncappedSpan : displaySpan, rounds, ready);
      for (const opened of pages) {
        await opened.page.close();
      }
    }
    return result;
  } finally {
    await Promise.all(browsers.map((browser) => browser.close()));
    for (const server of servers) {
      server.close();
    }
    for (const profile of profiles) {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
}

const figure = ({ game, floors: against }, digits, unit) =>
  `${game.toFixed(digits)} ${unit}, floors ` +
  against.map(({ floor, ratio }) => `${floor.toFixed(digits)} (${ratio.toFixed(2)})`).join(', ');

const builds = [
  ['game with Asyncify', path.join(folder, 'asyncify')],
  ['game without Asyncify', path.join(folder, 'plain')],
  ['game as the earlier commit built it', path.join(folder, 'earlier')],
].filter(([, site]) => fs.existsSync(site));
console.log(`Headless Chromium with SwiftShader; ${roundsPerScreen} rounds (2 in a playing match) of ${seconds} s turns between the floors (plain WebGL;`);
console.log(`${floors.map(([name]) => name).join(', ')}) and every build on each screen; each figure the median of its turns, the screen's ratio`);
console.log('to each floor in brackets, the median of the rounds\' ratios.');
console.log('uncapped: frames per second.');
console.log('60 Hz: main-thread busy milliseconds per frame (TaskDuration); the main thread\'s processor time per frame.');
const sites = builds.map(([, site]) => site);
const uncapped = await measure(sites, true);
const display = await measure(sites, false);
const startRounds = 3;
const starts = await measureStarts(sites, startRounds);
builds.forEach(([name, site], build) => {
  const size = download(site);
  console.log(`${name}:`);
  for (const screen of Object.keys(uncapped)) {
    const { rate } = uncapped[screen][build];
    const { busy, mainThread } = display[screen][build];
    console.log(`  ${screen}:`);
    console.log(`    uncapped  ${figure(rate, 0, 'fps')}`);
    console.log(`    60 Hz     ${figure(busy, 3, 'ms')}; ${figure(mainThread, 3, 'ms')}`);
  }
  const parts = Object.entries(size.parts).map(([file, bytes]) => `${file} ${kib(bytes)}`).join(' + ');
  console.log(`  download ${kib(size.bytes)} (${parts}), ${(size.bytes / 1e6).toFixed(2)} MB`);
  for (const [slowdown, byVisit] of Object.entries(starts[build])) {
    const shown = ({ toTitle, blocking, longest, sent }) =>
      `title after ${toTitle} ms, total blocking ${Math.round(blocking)} ms (longest task ${Math.round(longest)} ms), ${kib(sent)} sent`;
    console.log(`  start, processor ${slowdown === '1' ? 'at full speed' : `${slowdown} × slower`} (median of ${startRounds}):`);
    console.log(`    first visit   ${shown(byVisit.first)}`);
    console.log(`    second visit  ${shown(byVisit.second)}`);
  }
});
