// Offline play: this worker keeps one build's files, the whole set, in a cache named after
// the build, and answers the page from it, so a second visit starts without the network.
// BUILD (written above by cross/web/build.sh) names the build's version and its files with
// their SHA-256.
//
// A new build installs beside the old one and fetches its whole set, checking every file
// against its hash (a server caught half-way through an update fails the install, which is
// tried again on a later visit); it takes over only when no page of the old build is open any
// more, and then drops the old set. A page is therefore always served one build's files:
// never an old .wasm with a new .data. Files are asked for with revalidation, so those the
// browser already holds from the first visit are not downloaded again.
//
// Caches are named by the worker's scope as well: two deployments on one origin (say /game/
// and /beta/) each keep and drop only their own.
const SCOPE = self.registration.scope;
const OURS = 'kestran ' + SCOPE + ' ';
const CACHE = OURS + BUILD.version;
// Earlier builds named their caches 'kestran-VERSION', whatever their scope.
const UNSCOPED = /^kestran-[0-9a-f]+$/;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// Of a file that also comes gzip-compressed (FILE and FILE.gz), the page fetches one: the
// compressed one where the browser can unpack it. Only that one is kept.
function wanted(file) {
  const names = new Set(BUILD.files.map(([name]) => name));
  const unpacks = typeof DecompressionStream === 'function';
  if (file.endsWith('.gz')) return unpacks;
  return !(unpacks && names.has(file + '.gz'));
}

// A server that marks FILE.gz as gzip-encoded has the browser unpack it on the way: what
// arrives is FILE's bytes, checked against FILE's hash.
function expectedHash(file, sha256, response) {
  if (!file.endsWith('.gz') || !response.headers.get('Content-Encoding')) return sha256;
  const plain = BUILD.files.find(([name]) => name === file.slice(0, -3));
  return plain ? plain[1] : sha256;
}

async function keepBuild() {
  const cache = await caches.open(CACHE);
  try {
    for (const [file, sha256] of BUILD.files.filter(([file]) => wanted(file))) {
      const response = await fetch(new Request(file, { cache: 'no-cache' }));
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      if (hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) !== expectedHash(file, sha256, response))
        throw new Error(`${file} is not this build's`);
      await cache.put(file, response);
    }
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(keepBuild()));

// The first build kept also takes the page that installed it (it loaded this very set); a
// later one waits for the pages of the build before it to close.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).filter((name) => (name.startsWith(OURS) || UNSCOPED.test(name)) && name !== CACHE);
    await Promise.all(older.map((name) => caches.delete(name)));
    if (!older.length) await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) =>
    (await cache.match(event.request, { ignoreSearch: true })) || fetch(event.request)));
});
