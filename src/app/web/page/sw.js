// Keeps one version of the game so the page starts with no network after the first visit. The
// build writes VERSION and the version's folder; each version gets a cache of its own.
// A new worker waits: the page offers it between levels and sends 'take-over' when the player
// agrees, so a level in play never mixes two versions' files.
const VERSION = 'dev';
const CACHE = 'tablefoot-' + VERSION;
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'].concat(
  ['page.css', 'shell.js', 'progress.js', 'update.js', 'route.js', 'tablefoot.js', 'tablefoot.wasm', 'tablefoot.data']
    .map((f) => 'v/' + VERSION + '/' + f));

self.addEventListener('install', (event) => {
  // Past the HTTP cache: a stale copy of one file would mix versions.
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((f) =>
    fetch(new Request(f, { cache: 'reload' })).then((response) => {
      if (!response.ok) throw new Error(f + ': ' + response.status);
      return cache.put(f, response);
    })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The new version runs: the older versions' copies go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tablefoot-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first: a version's files never change. Other files (another version's folder) come
// from the network, uncached.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
