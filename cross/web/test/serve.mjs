// Serves a built page to the browsers under test, from this machine only.
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, extname, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.css': 'text/css', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// Serves one folder on 127.0.0.1 at a free port; resolves to { url, close(), sent }, where
// sent counts the body bytes sent, by path. By default nothing may be cached; with
// { revalidate: true } the server behaves as a usual static server does: files carry an
// ETag, may be kept, and a request that names the kept one is answered "304 Not Modified".
// With { gzipEncoded: true } a FILE.gz goes out as FILE marked gzip-encoded, as servers set up
// for precompressed files send it: the browser unpacks it on the way.
export function serve(folder, { revalidate = false, gzipEncoded = false } = {}) {
  const sent = {};
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = join(folder, path);
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const status = statSync(file);
      const tag = `"${status.size.toString(16)}-${Math.floor(status.mtimeMs).toString(16)}"`;
      const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' };
      if (gzipEncoded && file.endsWith('.gz')) {
        headers['Content-Type'] = TYPES[extname(file.slice(0, -3))] || 'application/octet-stream';
        headers['Content-Encoding'] = 'gzip';
      }
      if (revalidate) Object.assign(headers, { 'Cache-Control': 'no-cache', ETag: tag });
      else headers['Cache-Control'] = 'no-store';
      if (revalidate && request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const body = readFileSync(file);
      response.writeHead(200, headers);
      sent[path] = (sent[path] || 0) + body.length;
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, sent,
        close: () => new Promise((r) => { server.close(r); server.closeAllConnections(); }) });
    });
  });
}
