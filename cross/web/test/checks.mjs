// What the page tests share: the engine to run in, ok/FAILED/skipped lines, screenshots kept
// on request, and the save folder as IndexedDB holds it, read and written straight from a tab
// of the page's origin.
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from './serve.mjs';
import { launch } from './engines/index.mjs';
import { EngineUnavailable, Unsupported, sleep } from './engines/common.mjs';

// A test's arguments less `--engine NAME` (chromium when not given).
export function testArguments(argv = process.argv.slice(2)) {
  const rest = [...argv];
  const at = rest.indexOf('--engine');
  const engine = at >= 0 ? rest.splice(at, 2)[1] : 'chromium';
  return { engine, args: rest };
}

// A test that needs chromium's DevTools protocol, asked to run in another engine: it says so
// and ends, neither passed nor failed.
export function needsChromium(engine, why) {
  if (engine === 'chromium') return;
  console.log(`skipped: the whole test in ${engine}: ${why}`);
  process.exit(0);
}

export class Checks {
  constructor(shots) {
    this.failed = 0;
    this.shots = shots;
    if (shots) mkdirSync(shots, { recursive: true });
  }

  check(ok, what) {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
    if (!ok) this.failed++;
    return ok;
  }

  // A part this engine's driver cannot run, and why; neither passed nor failed.
  skip(what, why) {
    console.log(`skipped: ${what}: ${why}`);
  }

  keep(name, png) {
    if (this.shots) writeFileSync(join(this.shots, name), png);
  }
}

// A page test's frame: the site served, the engine's browser with a viewport of `options`
// (width, height; touch: a touch screen where the engine has to be started with one),
// `body(browser, server)` run, whatever it throws counted as a failure (what the driver
// cannot do as a skip), everything closed, and the process ending with the checks' verdict.
export async function runPageTest(t, engine, site, options, body) {
  const server = await serve(site);
  let browser;
  try {
    browser = await launch(engine, options);
  } catch (e) {
    await server.close();
    if (!(e instanceof EngineUnavailable)) throw e;
    t.skip(`the whole test in ${engine}`, e.message);
    process.exit(0);
  }
  // Stopped from outside (run.sh's time limit): the browser goes too, with its profile.
  process.once('SIGTERM', () => browser.close().finally(() => process.exit(1)));
  try {
    await body(browser, server);
  } catch (e) {
    if (e instanceof Unsupported) t.skip(`the rest of the test in ${engine}`, e.message);
    else t.check(false, e.stack || e.message);
  } finally {
    await browser.close();
    await server.close().catch(() => {});  // a test may have stopped it already
  }
  process.exit(t.failed ? 1 : 0);
}

// One transaction on the save database (the layout the page keeps it in); `body` is the
// source of a function (store, done) run inside it.
const onSaveStore = (page, body) => page.evaluate(`new Promise((resolve, reject) => {
  const open = indexedDB.open('/save', 21);
  open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result, transaction = db.transaction('FILE_DATA', 'readwrite');
    let result = null;
    (${body})(transaction.objectStore('FILE_DATA'), (value) => { result = value; });
    transaction.oncomplete = () => { db.close(); resolve(result); };
    transaction.onerror = () => { db.close(); reject(transaction.error); };
  };
})`);

// A stored file's bytes as an array, or null.
export const storedFile = (page, path) => onSaveStore(page, `(store, done) => {
  const get = store.get(${JSON.stringify(path)});
  get.onsuccess = () => done(get.result && get.result.contents ? Array.from(get.result.contents) : null);
}`);

// Stores a file as the page does.
export const storeFile = (page, path, bytes) => onSaveStore(page, `(store) => {
  store.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(${JSON.stringify(Array.from(bytes))}) },
    ${JSON.stringify(path)});
}`);

export const same = (a, b) => a !== null && b !== null && a.length === b.length && a.every((x, i) => x === b[i]);

// The display settings (File, its fifth item), opened from the game's menu strip with the focus
// on the depth buttons: Up picks another depth and writes save/sys at once.
export async function openDisplaySettings(page) {
  const area = await page.evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, scale: r.width / 640 }; })()`);
  await page.click(area.x + 30 * area.scale, area.y + 10 * area.scale);
  await sleep(300);
  for (let i = 0; i < 5; ++i) await page.press('ArrowDown');
  await page.press('Enter');
  await sleep(500);
  await page.press('Tab');
}
