// The start of each build in headless Chromium, for the web benchmark: a first visit from a fresh
// profile and the second visit after it (the worker's kept build), each to the title menu, with the
// processor slowed 4 × (as Lighthouse's mobile run) and not. For each visit: the time to the title,
// the total blocking time until then (every long task's time beyond 50 ms, as the page's own
// long-task entries give them), the longest task, and the bytes that the server sent. The builds
// take turns, a fresh browser each, so that they share the machine's load of the moment.
import fs from 'node:fs';
import { serve } from '../../web/serve.mjs';
import { GamePage, freshProfile, startBrowser } from './game_page.mjs';

const titleShown = (game, picture) => game.brightIn(picture, -0.6, 0.4, 0.6, 0.7, 240) > 0.1;

async function visit(game, first) {
  const start = Date.now();
  if (first) {
    await game.page.goto(game.url);
  } else {
    await game.page.reload();
  }
  await game.page.waitForSelector('body[data-state="running"]', { timeout: 120000 });
  await game.measure();
  if (!(await game.waitFor((picture) => titleShown(game, picture), 'title', 60))) {
    throw new Error('no title menu');
  }
  const toTitle = Date.now() - start;
  const tasks = await game.page.evaluate(() => window.longTasks);
  return {
    toTitle,
    blocking: tasks.reduce((sum, duration) => sum + Math.max(0, duration - 50), 0),
    longest: Math.max(0, ...tasks),
  };
}

// Both visits of one build, in a browser of its own.
async function visits(site, slowdown) {
  const server = await serve(site, 0);
  let sent = 0;
  server.prependListener('request', (request, response) => {
    const end = response.end.bind(response);
    response.end = (chunk, ...rest) => {
      sent += chunk && chunk.length ? chunk.length : 0;
      return end(chunk, ...rest);
    };
  });
  const profile = freshProfile();
  const browser = await startBrowser(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 700 });
    await page.evaluateOnNewDocument(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          window.longTasks.push(entry.duration);
        }
      }).observe({ type: 'longtask', buffered: true });
    });
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    const game = new GamePage(page, `http://127.0.0.1:${server.address().port}/`);
    const first = await visit(game, true);
    // The second visit once the worker has kept the whole build.
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      for (;;) {
        for (const name of await caches.keys()) {
          if (name.includes(registration.scope) || !name.includes(' ')) {
            if ((await (await caches.open(name)).keys()).length >= 7) {
              return;
            }
          }
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    });
    first.sent = sent;
    sent = 0;
    const second = await visit(game, false);
    second.sent = sent;
    return { first, second };
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// For each site, for each slowdown: the medians of `rounds` turns of both visits.
export async function measureStarts(sites, rounds, slowdowns = [1, 4]) {
  const runs = sites.map(() => Object.fromEntries(slowdowns.map((slowdown) => [slowdown, []])));
  for (let round = 0; round < rounds; ++round) {
    for (const slowdown of slowdowns) {
      for (let which = 0; which < sites.length; ++which) {
        runs[which][slowdown].push(await visits(sites[which], slowdown));
      }
    }
  }
  return runs.map((bySlowdown) => Object.fromEntries(Object.entries(bySlowdown).map(([slowdown, turns]) => [slowdown,
    Object.fromEntries(['first', 'second'].map((which) => [which, Object.fromEntries(
      ['toTitle', 'blocking', 'longest', 'sent'].map((key) => [key, median(turns.map((turn) => turn[which][key]))]))]))])));
}
