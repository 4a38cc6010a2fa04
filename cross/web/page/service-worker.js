// Offline play: this worker keeps one build's files, the whole set, in a cache named after
// the build, and answers the page from it, so a second visit starts without the network.
// BUILD (written above by cross/web/build.sh) names the build's version and its files.
//
// A new build installs beside the old one and fetches its whole set (all or nothing); it
// takes over only when no page of the old build is open any more, and then drops the old
// set. A page is therefore always served one build's files: never an old .wasm with a new
// .data.
const CACHE = 'kestran-' + BUILD.version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(BUILD.files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('kestran-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    return kept || fetch(event.request);
  }));
});
