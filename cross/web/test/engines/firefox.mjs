// Drives Debian's Firefox ESR, headless, over WebDriver BiDi, which Firefox speaks itself (no
// geckodriver): a fresh profile per browser, tabs as browsing contexts, the page's console
// from log.entryAdded, input as WebDriver actions (fingers too, where the touch screen is
// asked for at launch) and screenshots. Node 20 with --experimental-websocket; no packages.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { EngineUnavailable, Unsupported, sleep } from './common.mjs';
import { WebDriverPage } from './actions.mjs';

const BINARY = process.env.FIREFOX || 'firefox-esr';

// What the profile changes from a first start: no first-run pages or default-browser
// question, and full screen comes without its animation and warning, which only slow the tests.
// Sound goes to a stand-in device: on a machine without a sound server Firefox's audio
// contexts would never start (chromium falls back to a silent device of its own).
// `touch` gives the browser a touch screen, as a laptop with one has.
function preferences({ touch }) {
  const prefs = {
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.aboutwelcome.enabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'full-screen-api.transition-duration.enter': '0 0',
    'full-screen-api.transition-duration.leave': '0 0',
    'full-screen-api.warning.timeout': 0,
    'media.cubeb.force_mock_context': true,
    ...(touch ? { 'dom.w3c_touch_events.enabled': 1 } : {}),
  };
  return Object.entries(prefs).map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join('');
}

export class Browser {
  name = 'firefox';

  static async launch({ width = 1024, height = 768, touch = false } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'kestran-firefox-'));
    writeFileSync(join(profile, 'user.js'), preferences({ touch }));
    const args = ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port=0', 'about:blank'];
    const child = spawn(BINARY, args, { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' } });
    let endpoint;
    try {
      endpoint = await new Promise((resolve, reject) => {
        let text = '';
        const timer = setTimeout(() => reject(new Error(`firefox did not start: ${text}`)), 60000);
        const listening = (chunk) => {
          text += chunk;
          const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(text);
          if (!found) return;
          clearTimeout(timer);
          child.stderr.off('data', listening);
          child.stderr.resume();  // the rest is Firefox's own chatter
          resolve(found[1]);
        };
        child.stderr.on('data', listening);
        child.on('error', (e) => reject(new EngineUnavailable(`${BINARY} cannot be started (${e.code}): install Debian's firefox-esr`)));
        child.on('exit', (code) => reject(new Error(`firefox ended (${code}): ${text}`)));
      });
    } catch (e) {
      if (child.exitCode === null) child.kill('SIGKILL');
      rmSync(profile, { recursive: true, force: true });
      throw e;
    }
    const browser = new Browser(child, profile, { width, height, touch });
    try {
      await browser.connect(`${endpoint}/session`);
    } catch (e) {
      await browser.close();
      throw e;
    }
    return browser;
  }

  constructor(child, profile, options) {
    this.child = child;
    this.profile = profile;
    this.options = options;
    this.nextId = 1;
    this.pending = new Map();
    this.pages = new Map();  // context id -> Page
  }

  async connect(url) {
    this.socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      this.socket.onopen = resolve;
      this.socket.onerror = () => reject(new Error('cannot reach firefox over WebDriver BiDi'));
    });
    this.socket.onmessage = (event) => this.receive(JSON.parse(event.data));
    // A browser that went away answers nothing more: what waits for it fails rather than hangs.
    this.socket.onclose = () => {
      for (const { reject, method } of this.pending.values()) reject(new Error(`${method}: firefox went away`));
      this.pending.clear();
    };
    await this.send('session.new', { capabilities: { alwaysMatch: { unhandledPromptBehavior: { default: 'ignore' } } } });
    await this.send('session.subscribe', { events: ['log.entryAdded'] });
  }

  receive(message) {
    if (message.id !== undefined && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.type === 'error') reject(new Error(`${method}: ${message.error}: ${message.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === 'log.entryAdded') {
      const entry = message.params;
      const page = this.pages.get(entry.source && entry.source.context);
      const text = entry.type === 'javascript' ? `exception: ${entry.text}` : entry.text;
      if (page) page.console.push(text);
      if (process.env.KESTRAN_WEB_VERBOSE) console.error(`  page: ${text}`);
    }
  }

  // One command; its answer, or a failure after two minutes without one.
  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no answer from firefox within 120 s`));
      }, 120000);
      const settle = (how) => (value) => { clearTimeout(timer); how(value); };
      this.pending.set(id, { resolve: settle(resolve), reject: settle(reject), method });
    });
  }

  // What the tests ask of an engine that Firefox's BiDi cannot do.
  cannot(feature) {
    if (feature === 'freeze') return 'WebDriver BiDi cannot freeze a tab as a browser freezes one in the background';
    if (feature === 'touch' && !this.options.touch) return 'the browser was started without a touch screen';
    return null;
  }

  async adopt(context) {
    const page = new Page(this, context);
    this.pages.set(context, page);
    await page.setViewport(this.options.width, this.options.height);
    return page;
  }

  // The first tab. Not the one the browser opened with: headless, that one never has the
  // focus, and without it Firefox refuses the page full screen. A tab opened later has it.
  async firstPage() {
    const { contexts } = await this.send('browsingContext.getTree', { maxDepth: 0 });
    const page = await this.newPage();
    for (const { context } of contexts) await this.send('browsingContext.close', { context });
    return page;
  }

  // Another tab in the same browser (same profile, same storage).
  async newPage() {
    const { context } = await this.send('browsingContext.create', { type: 'tab' });
    return this.adopt(context);
  }

  async close() {
    try {
      await Promise.race([this.send('browser.close'), sleep(5000)]);
    } catch { /* already going */ }
    const ended = new Promise((resolve) => (this.child.exitCode !== null ? resolve() : this.child.on('exit', resolve)));
    await Promise.race([ended, sleep(5000)]);
    if (this.child.exitCode === null) {
      this.child.kill('SIGKILL');
      await ended;
    }
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 300 });
  }
}

// A value as BiDi hands it over (a "remote value") back into plain JSON-like data.
function plain(remote) {
  switch (remote.type) {
    case 'undefined': return undefined;
    case 'null': return null;
    case 'string': case 'boolean': return remote.value;
    case 'number':
      if (typeof remote.value === 'number') return remote.value;
      return { NaN: NaN, '-0': -0, Infinity: Infinity, '-Infinity': -Infinity }[remote.value];
    case 'bigint': return BigInt(remote.value);
    case 'array': case 'set': return (remote.value || []).map(plain);
    case 'object': case 'map':
      return Object.fromEntries((remote.value || []).map(([key, value]) => [typeof key === 'string' ? key : plain(key), plain(value)]));
    case 'date': return new Date(remote.value);
    default: return remote.value !== undefined ? remote.value : `[${remote.type}]`;
  }
}

// One tab (a top-level browsing context).
export class Page extends WebDriverPage {
  constructor(browser, context) {
    super();
    this.browser = browser;
    this.context = context;
  }

  send(method, params = {}) {
    return this.browser.send(method, { context: this.context, ...params });
  }

  setViewport(width, height) {
    return this.send('browsingContext.setViewport', { viewport: { width, height } });
  }

  async goto(url) {
    await this.send('browsingContext.navigate', { url, wait: 'complete' });
  }

  async reload() {
    // Firefox takes no ignoreCache; the test server lets nothing be cached anyway.
    await this.send('browsingContext.reload', { wait: 'complete' });
  }

  // The value of an expression in the page (promises awaited).
  async evaluate(expression) {
    const result = await this.browser.send('script.evaluate', {
      expression, target: { context: this.context }, awaitPromise: true, resultOwnership: 'none',
    });
    if (result.type === 'exception') throw new Error(`in the page: ${result.exceptionDetails.text}`);
    return plain(result.result);
  }

  perform(actions) {
    return this.send('input.performActions', { actions });
  }

  async bringToFront() {
    await this.send('browsingContext.activate');
  }

  // No network at all for this tab, or the network back.
  async setOffline(offline) {
    await this.browser.send('emulation.setNetworkConditions',
      { networkConditions: offline ? { type: 'offline' } : null, contexts: [this.context] });
  }

  // The browser's touch screen at a phone's size, held sideways, if the fingers reach the
  // page as touches (tried on the blank page, before the test's page is loaded).
  async touchScreen(width, height) {
    const why = this.browser.cannot('touch');
    if (why) throw new Unsupported(why);
    await this.setViewport(width, height);
    if (!(await this.touchReachesPage())) {
      this.browser.options.touch = false;
      throw new Unsupported('the touch pointer actions reach the page without touch events');
    }
  }

  async screenshot() {
    const { data } = await this.send('browsingContext.captureScreenshot', { origin: 'viewport' });
    return Buffer.from(data, 'base64');
  }

  // Closes the tab, as a player closing it would. The browser lives on: the last tab is
  // given a blank one beside it first.
  async close() {
    const { contexts } = await this.browser.send('browsingContext.getTree', { maxDepth: 0 });
    if (contexts.length === 1) await this.browser.send('browsingContext.create', { type: 'tab' });
    await this.send('browsingContext.close');
    this.browser.pages.delete(this.context);
  }
}
