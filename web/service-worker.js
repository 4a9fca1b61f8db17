// The page's service worker: it keeps one build of the game (the page, the script, the
// WebAssembly, the pictures, the icons) in a cache named after that build and the worker's scope,
// so that after one visit the game starts at once and plays with no network, and two copies of the
// site under one origin keep a build each. `build` is written in front of this file when the site
// is built: the build's name, from a hash of every file, and each file with its hash.
/* global build */

const scope = self.registration.scope;
const cacheName = `${build.cache} ${scope}`;

// SHA-256 of the bytes, in hex.
async function digest(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file as this build has it. The page registers the worker once its game has loaded, so the
// browser's HTTP cache holds what the page fetched and a first visit downloads each file once;
// a file not there, or there from another build, comes from the server.
async function fileOfThisBuild(file) {
  // The page itself was fetched as the folder's address.
  const url = new URL(file.path === 'index.html' ? './' : file.path, scope).href;
  for (const mode of ['force-cache', 'no-store']) {
    const response = await fetch(url, { cache: mode });
    if (!response.ok) {
      throw new Error(`${file.path}: ${response.status}`);
    }
    if (await digest(await response.clone().arrayBuffer()) === file.sha256) {
      return response;
    }
  }
  throw new Error(`${file.path} is from another build`);
}

// Keeps every file of the build in a fresh cache. A file that is not the one this worker was built
// with (the server has a newer build by now) fails the install: the cache is a whole build or
// nothing, never a mix.
async function keepBuild() {
  await caches.delete(cacheName);
  const cache = await caches.open(cacheName);
  try {
    for (const file of build.files) {
      await cache.put(new URL(file.path, scope).href, await fileOfThisBuild(file));
    }
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepBuild());
});

// A newer worker waits with its build kept until the page that found it has loaded all its own
// files; it then takes over, and the next load starts the newer build.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') {
    self.skipWaiting();
  }
});

// Whether a cache holds an earlier build of this scope: named so by this worker's builds, or, as
// earlier builds named their caches by the build alone, holding this scope's page.
async function earlierBuildHere(name) {
  if (name === cacheName || !name.startsWith('krallo-')) {
    return false;
  }
  if (name.includes(' ')) {
    return name.endsWith(` ${scope}`);
  }
  const cache = await caches.open(name);
  return Boolean(await cache.match(new URL('index.html', scope).href));
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (await earlierBuildHere(name)) {
        await caches.delete(name);
      }
    }
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const key = request.mode === 'navigate' ? new URL('index.html', scope).href : request.url;
    const kept = await cache.match(key, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
