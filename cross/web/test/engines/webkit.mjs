// Drives WebKitGTK (Safari's engine) through Debian's WebKitWebDriver, which speaks classic
// WebDriver over HTTP and runs WebKitGTK's MiniBrowser. MiniBrowser has no headless mode: each
// browser gets a private Xvfb display. One driver, one MiniBrowser and one session per
// browser; tabs are the session's windows, and a command goes to a tab by switching to it
// first (commands are queued so that two tabs' commands never interleave). Input goes as
// WebDriver actions, scripts through "execute async script".
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { EngineUnavailable, Unsupported, sleep } from './common.mjs';
import { WebDriverPage } from './actions.mjs';
import { startXvfb } from './xvfb.mjs';

const DRIVER = process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver';

// Debian puts MiniBrowser beside the WebKitGTK library it was built with (webkit2gtk-4.1, -4.0, -6.0).
function miniBrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  const lib = '/usr/lib/x86_64-linux-gnu';
  const found = readdirSync(lib).filter((d) => /^webkit(2)?gtk-\d/.test(d)).sort().reverse()
    .map((d) => `${lib}/${d}/MiniBrowser`).find((path) => existsSync(path));
  if (!found) throw new EngineUnavailable(`no MiniBrowser under ${lib}/webkit*gtk-*/: install Debian's webkit2gtk-driver`);
  return found;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

export class Browser {
  name = 'webkit';

  static async launch({ width = 1024, height = 768 } = {}) {
    const binary = miniBrowser();
    const xvfb = await startXvfb();
    const port = await freePort();
    const child = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
      stdio: ['ignore', 'pipe', 'pipe'],
      env: { ...process.env, DISPLAY: xvfb.display, WAYLAND_DISPLAY: '' },
    });
    const browser = new Browser(child, xvfb, `http://127.0.0.1:${port}`, { width, height });
    try {
      await new Promise((resolve, reject) => {
        child.on('error', (e) => reject(new EngineUnavailable(`${DRIVER} cannot be started (${e.code}): install Debian's webkit2gtk-driver`)));
        child.on('spawn', resolve);
      });
      await browser.startSession(binary);
    } catch (e) {
      await browser.close();
      throw e;
    }
    return browser;
  }

  constructor(child, xvfb, base, options) {
    this.child = child;
    this.xvfb = xvfb;
    this.base = base;
    this.options = options;
    this.queue = Promise.resolve();
    this.current = null;  // the window commands go to
    // What the driver, MiniBrowser and its web processes print, the last lines of it: said
    // along with a command that fails for no reason the protocol gives (a crashed process).
    this.printed = [];
    const keep = (chunk) => {
      this.printed.push(...String(chunk).split('\n').filter(Boolean));
      this.printed.splice(0, this.printed.length - 20);
    };
    child.stdout.on('data', keep);
    child.stderr.on('data', keep);
  }

  // One HTTP request of the WebDriver protocol; the value of its answer.
  async request(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method, headers: body ? { 'Content-Type': 'application/json' } : {}, body: body ? JSON.stringify(body) : undefined,
    });
    const answer = await response.json();
    if (!response.ok) {
      const printed = answer.value.error === 'unknown error' && this.printed.length ? `\n  WebKit printed: ${this.printed.join('\n  ')}` : '';
      const error = new Error(`${method} ${path}: ${answer.value.error}: ${answer.value.message}${printed}`);
      error.code = answer.value.error;
      throw error;
    }
    return answer.value;
  }

  session(method, path, body) {
    return this.request(method, `/session/${this.id}${path}`, body);
  }

  // Runs `steps` once every command queued before has had its answer, so that commands for
  // different windows never interleave with the switches between them.
  exclusive(steps) {
    const result = this.queue.then(steps, steps);
    this.queue = result.catch(() => {});
    return result;
  }

  async switchTo(handle) {
    if (this.current === handle) return;
    await this.session('POST', '/window', { handle });
    this.current = handle;
  }

  // A command for one window, sent once that window is current.
  onWindow(handle, method, path, body) {
    return this.exclusive(async () => {
      await this.switchTo(handle);
      return this.session(method, path, body);
    });
  }

  // Closes one window. The session lives on (it would end with its last window): a blank
  // window is opened first when it is the last, and another window becomes current.
  closeWindow(handle) {
    return this.exclusive(async () => {
      if ((await this.session('GET', '/window/handles')).length === 1) await this.session('POST', '/window/new', { type: 'window' });
      await this.switchTo(handle);
      await this.session('DELETE', '/window');
      this.current = null;
      await this.switchTo((await this.session('GET', '/window/handles'))[0]);
    });
  }

  async startSession(binary) {
    // The driver takes a moment to listen.
    for (let tries = 0; ; ++tries) {
      try {
        await this.request('GET', '/status');
        break;
      } catch (e) {
        if (tries > 100 || this.child.exitCode !== null) throw new EngineUnavailable(`${DRIVER} does not answer: ${e.message}`);
        await sleep(100);
      }
    }
    const created = await this.request('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': {
            binary, args: ['--automation'],
          },
        },
      },
    });
    this.id = created.sessionId;
    await this.session('POST', '/timeouts', { script: 120000, pageLoad: 120000 });
    this.current = await this.session('GET', '/window');
  }

  cannot(feature) {
    if (feature === 'freeze') return 'WebDriver cannot freeze a tab as a browser freezes one in the background';
    if (feature === 'network-off') return 'WebDriver cannot take the network away (the server stops instead)';
    if (feature === 'touch') return this.touchMissing || null;
    return null;
  }

  async adopt(handle) {
    const page = new Page(this, handle);
    await page.setViewport(this.options.width, this.options.height);
    return page;
  }

  // The window the browser opened with.
  firstPage() {
    return this.adopt(this.current);
  }

  // Another tab in the same browser (same session, same storage).
  async newPage() {
    // A window rather than a tab: MiniBrowser would keep a new tab behind the others for good.
    const { handle } = await this.onWindow(this.current, 'POST', '/window/new', { type: 'window' });
    return this.adopt(handle);
  }

  async close() {
    if (this.id) await Promise.race([this.session('DELETE', '').catch(() => {}), sleep(5000)]);
    if (this.child.exitCode === null) {
      const ended = new Promise((resolve) => this.child.on('exit', resolve));
      this.child.kill('SIGTERM');
      await Promise.race([ended, sleep(3000)]);
      if (this.child.exitCode === null) this.child.kill('SIGKILL');
    }
    await this.xvfb.stop();
  }
}

// Classic WebDriver has no console to listen to, and MiniBrowser's setting that prints the
// console does not reach the windows a driver opens: the page's console and its uncaught
// errors are caught in the page instead, from the first script a test runs in it after it
// loaded. Lines printed while it loaded are not seen.
const CONSOLE_HOOK = `() => {
  if (window.kestranConsoleLines) return window.kestranConsoleLines;
  const lines = window.kestranConsoleLines = [];
  for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[level];
    console[level] = function (...args) {
      lines.push(args.map(String).join(' '));
      return original.apply(this, args);
    };
  }
  addEventListener('error', (event) => lines.push('exception: ' + event.message));
  addEventListener('unhandledrejection', (event) => lines.push('exception: ' + event.reason));
  return lines;
}`;

// One tab (a window of the session; each its own window, all of them seen, as windows side
// by side are).
export class Page extends WebDriverPage {
  constructor(browser, handle) {
    super();
    this.browser = browser;
    this.handle = handle;
  }

  command(method, path, body) {
    return this.browser.onWindow(this.handle, method, path, body);
  }

  // The window's size such that the page sees a viewport of width × height (the window holds
  // MiniBrowser's toolbar too).
  async setViewport(width, height) {
    await this.command('POST', '/window/rect', { width, height });
    const inner = await this.evaluate('[innerWidth, innerHeight]');
    if (inner[0] !== width || inner[1] !== height) {
      const rect = await this.command('GET', '/window/rect');
      await this.command('POST', '/window/rect', { width: rect.width + width - inner[0], height: rect.height + height - inner[1] });
    }
  }

  goto(url) {
    return this.command('POST', '/url', { url });
  }

  reload() {
    return this.command('POST', '/refresh', {});
  }

  // The value of an expression in the page (promises awaited), evaluated as a script of the
  // page's own would be, in its global scope. The console lines the page printed since the
  // last call come back with it (see CONSOLE_HOOK).
  async evaluate(expression) {
    const answer = await this.command('POST', '/execute/async', {
      script: `const [expression, done] = arguments;
        const lines = (${CONSOLE_HOOK})();
        const drain = () => lines.splice(0);
        Promise.resolve().then(() => (0, eval)(expression)).then((value) => done({ value, console: drain() }),
          (error) => done({ error: error instanceof Error ? \`\${error.name}: \${error.message}\` : String(error), console: drain() }));`,
      args: [expression],
    });
    this.console.push(...answer.console);
    if (process.env.KESTRAN_WEB_VERBOSE) for (const line of answer.console) console.error(`  page: ${line}`);
    if (answer.error) throw new Error(`in the page: ${answer.error}`);
    return answer.value;
  }

  perform(actions) {
    return this.command('POST', '/actions', { actions });
  }

  // Switching to a window presents it, in front of the others.
  async bringToFront() {
    await this.command('GET', '/window');
  }

  async setOffline() {
    throw new Unsupported(this.browser.cannot('network-off'));
  }

  // A phone's screen held sideways: the window at that size, if the driver's fingers reach
  // the page as touches (tried on the blank page, before the test's page is loaded).
  async touchScreen(width, height) {
    await this.setViewport(width, height);
    if (!(await this.touchReachesPage())) {
      this.browser.touchMissing = 'WebKitWebDriver takes touch pointer actions, but WebKitGTK hands them to the page as a mouse: no touch events';
      throw new Unsupported(this.browser.touchMissing);
    }
  }

  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  // Closes the tab, as a player closing it would.
  close() {
    return this.browser.closeWindow(this.handle);
  }
}
