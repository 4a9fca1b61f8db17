// The page's service worker: it keeps one build of the game (the page, the script, the
// WebAssembly, the pictures, the icons) in a cache named after that build, so that after one
// visit the game starts and plays with no network. `build` is written in front of this file when
// the site is built: the cache's name, from a hash of every file, and each file with its hash.
/* global build */

const scope = self.registration.scope;

// SHA-256 of the bytes, in hex.
async function digest(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Fetches every file of the build into a fresh cache. A file that is not the one this worker was
// built with (the server has a newer build by now) fails the install: the cache is a whole build
// or nothing, never a mix.
async function keepBuild() {
  await caches.delete(build.cache);
  const cache = await caches.open(build.cache);
  try {
    for (const file of build.files) {
      const url = new URL(file.path, scope).href;
      const response = await fetch(url, { cache: 'no-store' });
      if (!response.ok) {
        throw new Error(`${file.path}: ${response.status}`);
      }
      const bytes = await response.clone().arrayBuffer();
      if (await digest(bytes) !== file.sha256) {
        throw new Error(`${file.path} is from another build`);
      }
      await cache.put(url, response);
    }
  } catch (error) {
    await caches.delete(build.cache);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepBuild());
});

// The page asks a newer worker to take over before it starts the game, then loads again.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') {
    self.skipWaiting();
  }
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('krallo-') && name !== build.cache) {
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
    const cache = await caches.open(build.cache);
    const key = request.mode === 'navigate' ? new URL('index.html', scope).href : request.url;
    const kept = await cache.match(key, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
