// Keeps the game's files, so that it starts without a network after the first visit. The build
// writes this build's version and files into it (tools/web/build.sh), and the page registers the
// worker of the build the server names: a new build is a new worker, which fetches the new files
// whole into a cache of its own and drops the old one. A page keeps the files it was loaded with;
// the next visit gets the new build.
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'harvok-' + version;
const kept = new Set(files.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('harvok-') && name !== cacheName).map((name) => caches.delete(name)))));
});

// The game's own files from the cache (from the network while one is missing); anything else goes
// to the network untouched. build.json, which names the server's build, comes from the network, and
// without one names this worker's own build.
const buildFile = new URL('build.json', self.registration.scope).href;
self.addEventListener('fetch', (event) => {
  const request = event.request, url = new URL(request.url);
  url.search = '';
  if (request.method !== 'GET') return;
  if (url.href === buildFile) {
    event.respondWith(fetch(request).catch(() => new Response(JSON.stringify({ version }),
                                                              { headers: { 'Content-Type': 'application/json' } })));
    return;
  }
  if (!kept.has(url.href)) return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((response) => response ?? fetch(request))));
});
