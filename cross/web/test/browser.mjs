// Drives Debian's chromium, headless, over the DevTools protocol: a static server on
// 127.0.0.1 for the page, a fresh profile per browser, real-time waits, the page's console,
// clicks, key presses and screenshots. Node 20 with --experimental-websocket; no packages.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

// One chromium with a fresh profile (removed on close), or the given one (kept).
export class Browser {
  static async launch({ width = 1024, height = 768, extraArgs = [], profile } = {}) {
    const own = !profile;
    if (own) profile = mkdtempSync(join(tmpdir(), 'kestran-chromium-'));
    const args = [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check',
      '--disable-features=Translate,MediaRouter,OptimizationHints', '--mute-audio',
      `--user-data-dir=${profile}`, '--remote-debugging-port=0', `--window-size=${width},${height}`,
      ...extraArgs, 'about:blank',
    ];
    const child = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
    const endpoint = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error(`chromium did not start: ${text}`)), 30000);
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (found) {
          clearTimeout(timer);
          resolve(found[1]);
        }
      });
      child.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${text}`)));
    });
    return new Browser(child, profile, own, new URL(endpoint));
  }

  constructor(child, profile, own, endpoint) {
    this.child = child;
    this.profile = profile;
    this.own = own;
    this.endpoint = endpoint;
  }

  // The tab the browser opened with.
  async firstPage() {
    const list = await (await fetch(`http://${this.endpoint.host}/json/list`)).json();
    return Page.attach(list.find((t) => t.type === 'page').webSocketDebuggerUrl);
  }

  // Another tab in the same browser (same profile, same storage).
  async newPage() {
    const target = await (await fetch(`http://${this.endpoint.host}/json/new?about:blank`, { method: 'PUT' })).json();
    return Page.attach(target.webSocketDebuggerUrl, target.id, this.endpoint);
  }

  async close() {
    try {
      const list = await (await fetch(`http://${this.endpoint.host}/json/version`)).json();
      const socket = new WebSocket(list.webSocketDebuggerUrl);
      await new Promise((resolve) => { socket.onopen = resolve; socket.onerror = resolve; });
      socket.send(JSON.stringify({ id: 1, method: 'Browser.close' }));
      await sleep(500);
    } catch { /* already gone */ }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await new Promise((resolve) => (this.child.exitCode !== null ? resolve() : this.child.on('exit', resolve)));
    // Chromium's helpers may still be writing to the profile for a moment after it ends.
    if (this.own) {
      try {
        rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 300 });
      } catch (e) {
        console.error(`  (left ${this.profile}: ${e.code})`);
      }
    }
  }
}

// One tab. Everything it prints on its console is kept in `console`.
export class Page {
  static async attach(url, id, endpoint) {
    const page = new Page(id, endpoint);
    await page.connect(url);
    return page;
  }

  constructor(id, endpoint) {
    this.id = id;
    this.endpoint = endpoint;
    this.console = [];
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
  }

  async connect(url) {
    this.socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      this.socket.onopen = resolve;
      this.socket.onerror = () => reject(new Error('cannot reach the page over the DevTools protocol'));
    });
    this.socket.onmessage = (event) => this.receive(JSON.parse(event.data));
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Log.enable');
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      this.console.push(text);
      if (process.env.KESTRAN_WEB_VERBOSE) console.error(`  page: ${text}`);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const d = message.params.exceptionDetails;
      this.console.push(`exception: ${d.exception ? d.exception.description : d.text}`);
    } else if (message.method === 'Log.entryAdded') {
      this.console.push(`log: ${message.params.entry.text}`);
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  async goto(url) {
    const loaded = this.event('Page.loadEventFired');
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = this.event('Page.loadEventFired');
    await this.send('Page.reload', { ignoreCache: true });
    await loaded;
  }

  event(method, timeoutMs = 30000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${method} within ${timeoutMs} ms`)), timeoutMs);
      const listener = (message) => {
        if (message.method !== method) return;
        clearTimeout(timer);
        this.listeners = this.listeners.filter((l) => l !== listener);
        resolve(message.params);
      };
      this.listeners.push(listener);
    });
  }

  // The value of an expression in the page (promises awaited).
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(`in the page: ${result.exceptionDetails.exception?.description || result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Waits, in real time, until the expression is true in the page; returns the milliseconds taken.
  async waitFor(expression, timeoutMs = 30000, what = expression) {
    const start = Date.now();
    for (;;) {
      if (await this.evaluate(`Boolean(${expression})`)) return Date.now() - start;
      if (Date.now() - start > timeoutMs) throw new Error(`waited ${timeoutMs} ms for ${what}`);
      await sleep(50);
    }
  }

  // Waits until a console line matches; returns it.
  async waitForConsole(pattern, timeoutMs = 30000) {
    const start = Date.now();
    for (;;) {
      const line = this.console.find((l) => pattern.test(l));
      if (line) return line;
      if (Date.now() - start > timeoutMs) throw new Error(`no console line like ${pattern} within ${timeoutMs} ms`);
      await sleep(50);
    }
  }

  // The pointer moves there first, as a hand on a mouse would (SDL places a click where the
  // last move left the pointer).
  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    for (const type of ['mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }

  // Clicks the middle of the element a selector finds.
  async clickOn(selector) {
    const box = await this.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    await this.click(box.x, box.y);
  }

  // Presses and releases a key: name as the page sees it in KeyboardEvent.key ("Enter",
  // "ArrowUp", "z"), with its code and Windows key number.
  async press(key, { holdMs = 60, modifiers = 0 } = {}) {
    const k = KEYS[key] || { code: `Key${key.toUpperCase()}`, keyCode: key.toUpperCase().charCodeAt(0), text: key };
    const common = { key, code: k.code, windowsVirtualKeyCode: k.keyCode, nativeVirtualKeyCode: k.keyCode, modifiers };
    await this.send('Input.dispatchKeyEvent', { type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text, ...common });
    await sleep(holdMs);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
  }

  // Holds a key down until release(key): keyDown only.
  async keyDown(key) {
    const k = KEYS[key] || { code: `Key${key.toUpperCase()}`, keyCode: key.toUpperCase().charCodeAt(0), text: key };
    await this.send('Input.dispatchKeyEvent', { type: k.text ? 'keyDown' : 'rawKeyDown', text: k.text, key, code: k.code,
      windowsVirtualKeyCode: k.keyCode, nativeVirtualKeyCode: k.keyCode });
  }

  async keyUp(key) {
    const k = KEYS[key] || { code: `Key${key.toUpperCase()}`, keyCode: key.toUpperCase().charCodeAt(0) };
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code: k.code, windowsVirtualKeyCode: k.keyCode,
      nativeVirtualKeyCode: k.keyCode });
  }

  // A phone-sized touch screen: the viewport, touch events and no mouse.
  async emulateTouchScreen(width, height) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true,
      screenOrientation: { type: 'landscapePrimary', angle: 90 } });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  // Fingers: touchStart/touchMove/touchEnd with the points still down ({x, y, id}).
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0 })) });
  }

  // Taps the middle of the element a selector finds with one finger.
  async tapOn(selector, holdMs = 80) {
    const box = await this.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    await this.touch('touchStart', [{ ...box, id: 9 }]);
    await sleep(holdMs);
    await this.touch('touchEnd', []);
  }

  // A PNG of the viewport, or of a clip rectangle in CSS pixels.
  async screenshot(clip) {
    const params = { format: 'png' };
    if (clip) params.clip = { ...clip, scale: 1 };
    const { data } = await this.send('Page.captureScreenshot', params);
    return Buffer.from(data, 'base64');
  }

  // Closes the tab, as a player closing it would.
  async close() {
    this.socket.close();
    if (!this.id) return;
    await fetch(`http://${this.endpoint.host}/json/close/${this.id}`);
    // Gone from the browser's list: another tab may have come to the front meanwhile.
    for (let tries = 0; tries < 100; ++tries) {
      const list = await (await fetch(`http://${this.endpoint.host}/json/list`)).json();
      if (!list.some((t) => t.id === this.id)) return;
      await sleep(50);
    }
  }
}

const KEYS = {
  Enter: { code: 'Enter', keyCode: 13, text: '\r' },
  Escape: { code: 'Escape', keyCode: 27 },
  Tab: { code: 'Tab', keyCode: 9 },
  ArrowUp: { code: 'ArrowUp', keyCode: 38 },
  ArrowDown: { code: 'ArrowDown', keyCode: 40 },
  ArrowLeft: { code: 'ArrowLeft', keyCode: 37 },
  ArrowRight: { code: 'ArrowRight', keyCode: 39 },
  F1: { code: 'F1', keyCode: 112 },
};
