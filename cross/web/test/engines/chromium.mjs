// Drives Debian's chromium, headless, over the DevTools protocol: a fresh profile per browser,
// the page's console, clicks, key presses, touch on an emulated phone and screenshots, and
// what only chromium can be asked for (network conditions, freezing a tab) through send().
// Node 20 with --experimental-websocket; no packages.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PageCommon, sleep } from './common.mjs';

// One chromium with a fresh profile (removed on close), or the given one (kept).
export class Browser {
  name = 'chromium';

  // Chromium's DevTools protocol does everything the tests ask of an engine.
  cannot() {
    return null;
  }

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
    const first = list.find((t) => t.type === 'page');
    return Page.attach(first.webSocketDebuggerUrl, first.id, this.endpoint);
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
export class Page extends PageCommon {
  static async attach(url, id, endpoint) {
    const page = new Page(id, endpoint);
    await page.connect(url);
    return page;
  }

  constructor(id, endpoint) {
    super();
    this.id = id;
    this.endpoint = endpoint;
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

  // The pointer moves there first, as a hand on a mouse would (SDL places a click where the
  // last move left the pointer).
  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    for (const type of ['mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }

  // Holds a key down until keyUp(key).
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

  // The tab in front, as the one the player uses (a tab behind gets a timer a second).
  async bringToFront() {
    await this.send('Page.bringToFront');
  }

  // No network at all for this tab, or the network back.
  async setOffline(offline) {
    await this.send('Network.enable');
    await this.send('Network.emulateNetworkConditions', { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }

  // A phone-sized touch screen: the viewport, touch events and no mouse.
  async touchScreen(width, height) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true,
      screenOrientation: { type: 'landscapePrimary', angle: 90 } });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  // Fingers: touchStart/touchMove/touchEnd with the points still down ({x, y, id}).
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0 })) });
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
