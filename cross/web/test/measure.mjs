// Figures of the web edition in headless chromium, for one page or several side by side. Not a
// test: timings depend on the machine and on what else it runs, so the pages take turns, round
// after round, each visit with a fresh browser profile (a first visit), and medians are printed.
//
//   node --experimental-websocket measure.mjs [--rounds N] [--click-after MS] [--no-stage] [--machine CORES:GB] [--stage-seconds S]
//     RUN.replay RUN.jsonl NAME=SITE...
// RUN.replay and RUN.jsonl come from: kestran-sim --autopilot --record RUN.replay > RUN.jsonl
// (cross/web/measure.sh makes them and runs this).
//
// Per visit:
// - what a first visit downloads: every body byte the server sent, to the page, its workers and
//   its offline copy (counted once that copy is kept), from a server that lets the browser keep
//   files and revalidate them, as usual static servers do;
// - the page's load: the .data and the .wasm fetched, the .wasm compiled, the runtime ready
//   (the data unpacked into the file system), from the start of the navigation;
// - from the click on Start: the game's main called, its first frame (the loading scene), the
//   logo scene (the loading scene's music decoded), the title;
// - through stage 1, while the keys of a Linux autopilot run are played into the page in real
//   time (the flight differs a little from the recorded one: real time is not the recording's
//   clock): frames presented in each second, counted by the page, and where each second's time
//   went: the game's tick (moving, drawing and blending), the picture's upload to WebGL, the
//   rest of the present (drawing through WebGL and handing the frame to the browser), waits;
// - the page's memory: the proportional set size of the browser's renderer processes (the page,
//   its workers and the game's memory; the page's garbage collected first), on the start page just before the click (give it
//   --click-after to let the page settle first) and ten seconds into the stage.
// --machine CORES:GB has the page told that many cores and gigabytes (navigator's
// hardwareConcurrency and deviceMemory), as a phone would tell it.
import { readFileSync, readdirSync } from 'node:fs';
import { Browser } from './engines/chromium.mjs';
import { sleep } from './engines/common.mjs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
let rounds = 3, stage = true, clickAfter = 0, machine = null, stageSeconds = 150;
for (;;) {
  if (args[0] === '--stage-seconds') { stageSeconds = Number(args[1]); args.splice(0, 2); continue; }
  if (args[0] === '--machine') { const [cores, gb] = args[1].split(':').map(Number); machine = { cores, gb }; args.splice(0, 2); continue; }
  if (args[0] === '--rounds') { rounds = Number(args[1]); args.splice(0, 2); continue; }
  if (args[0] === '--click-after') { clickAfter = Number(args[1]); args.splice(0, 2); continue; }
  if (args[0] === '--no-stage') { stage = false; args.shift(); continue; }
  break;
}
const [recordFile, logFile, ...sitesArgs] = args;
const sites = sitesArgs.map((a) => { const i = a.indexOf('='); return { name: a.slice(0, i), folder: a.slice(i + 1) }; });
if (!sites.length) {
  console.error('usage: measure.mjs [--rounds N] [--click-after MS] [--no-stage] RUN.replay RUN.jsonl NAME=SITE...');
  process.exit(2);
}

// The stage's keys from the recording, as offsets from the start of the stage.
const stageStart = JSON.parse(readFileSync(logFile, 'utf8').split('\n').find((l) => l.includes('"scene":"Stage"'))).t * 1000;
const NAMES = { 13: ['Enter', 'Enter'], 37: ['ArrowLeft', 'ArrowLeft'], 38: ['ArrowUp', 'ArrowUp'],
  39: ['ArrowRight', 'ArrowRight'], 40: ['ArrowDown', 'ArrowDown'], 67: ['c', 'KeyC'], 88: ['x', 'KeyX'], 90: ['z', 'KeyZ'] };
const keys = [];
let now = 0;
for (const line of readFileSync(recordFile, 'utf8').split('\n')) {
  const f = line.split(' ');
  if (f[0] === 'now') now = Number(f[1]);
  if (f[0] === 'take' && (f[1] === '256' || f[1] === '257') && now >= stageStart && NAMES[f[2]])
    keys.push([now - stageStart, f[1] === '256' ? 'keydown' : 'keyup', ...NAMES[f[2]], Number(f[2])]);
}

// Put into the page before any of its scripts: the timings of what the page itself cannot
// tell (the .wasm's compile, the click, the state changes, WebGL's texture uploads and draws).
const TELL_MACHINE = machine ? `for (const [name, value] of [['hardwareConcurrency', ${machine.cores}], ['deviceMemory', ${machine.gb}]])
  Object.defineProperty(Navigator.prototype, name, { get: () => value, configurable: true });` : '';
const WATCH = TELL_MACHINE + `(() => {
  const w = window.kestranWatch = { states: {}, compile: [], gl: { upload: 0, draw: 0 } };
  for (const name of ['instantiateStreaming', 'instantiate', 'compileStreaming', 'compile']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      const entry = { name, start: performance.now() };
      w.compile.push(entry);
      return original.apply(this, args).then((r) => { entry.end = performance.now(); return r; });
    };
  }
  window.addEventListener('click', () => { if (!w.click) w.click = performance.now(); }, true);
  new MutationObserver(() => {
    const s = document.body && document.body.dataset.state;
    if (s && !w.states[s]) w.states[s] = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'], childList: true });
  const timed = (proto, name, bucket) => {
    const original = proto[name];
    proto[name] = function (...args) {
      const t = performance.now();
      try { return original.apply(this, args); } finally { w.gl[bucket] += performance.now() - t; }
    };
  };
  timed(CanvasRenderingContext2D.prototype, 'putImageData', 'upload');
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    timed(proto, 'texSubImage2D', 'upload');
    timed(proto, 'texImage2D', 'upload');
    timed(proto, 'drawArrays', 'draw');
    timed(proto, 'drawElements', 'draw');
  }
})()`;

// The browser's renderer processes' proportional set size, in MB: the page and its workers.
function rendererMegabytes(browser) {
  const children = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const parent = readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ')[1];
      children.set(pid, parent);
    } catch { /* gone */ }
  }
  const ours = (pid) => { for (let p = pid; p && p !== '1'; p = children.get(p)) if (p === String(browser.child.pid)) return true; return false; };
  let kb = 0;
  for (const pid of children.keys()) {
    try {
      if (!ours(pid) || !readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      kb += Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]);
    } catch { /* gone */ }
  }
  return kb / 1024;
}

async function visit(site) {
  const server = await serve(site.folder, { revalidate: true });
  const browser = await Browser.launch({ width: 1280, height: 800 });
  const f = {};
  try {
    const page = await browser.firstPage();
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: WATCH });
    await page.goto(server.url);
    await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 120000, 'the page');
    // When the page's files arrived (the server sends no compression).
    const files = await page.evaluate(`performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
      .map((e) => ({ name: e.name.replace(/^.*\\//, '') || 'index.html', start: e.startTime, end: e.responseEnd }))`);
    const file = (suffix) => files.find((e) => e.name.endsWith(suffix)) || {};
    const watch = await page.evaluate('kestranWatch');
    const compile = watch.compile.find((c) => c.end) || {};
    f.load = { dataFetched: file('.data').end, wasmFetched: (file('.wasm').end ? file('.wasm') : file('.wasm.gz')).end, wasmCompiled: compile.end,
      ready: watch.states.ready };

    // The player's part, inside the page: Enter through the title and the story, then the
    // recorded keys from the moment the stage begins; and a count of frames and of where the
    // time went, every second.
    await page.evaluate(`(() => {
      const keys = ${JSON.stringify(keys)};
      const w = kestranWatch, times = w.times = {}, gl = w.gl;
      const press = (type, key, code, keyCode) =>
        window.dispatchEvent(new KeyboardEvent(type, { key, code, keyCode, which: keyCode, bubbles: true }));
      const reader = setInterval(() => {
        if (kestranPage.scene !== 'Title' && kestranPage.scene !== 'Story') return;
        press('keydown', 'Enter', 'Enter', 13);
        setTimeout(() => press('keyup', 'Enter', 'Enter', 13), 60);
      }, 400);
      // Waits: the time the game's stack is unwound (Asyncify), whatever made it wait: its
      // sleeps, its event waits, and SDL's hand-over of each presented frame to the browser.
      let waited = 0;
      const handleSleep = Asyncify.handleSleep;
      Asyncify.handleSleep = function (startAsync) {
        return handleSleep.call(this, (wakeUp) => {
          const t = performance.now();
          startAsync((...result) => { waited += performance.now() - t; wakeUp(...result); });
        });
      };
      const seconds = w.seconds = [];
      let last = { frames: kestranPage.frames, waited: 0, upload: 0, draw: 0, t: performance.now() };
      setInterval(() => {
        const t = performance.now();
        seconds.push({ scene: kestranPage.scene, frames: kestranPage.frames - last.frames, ms: t - last.t,
          waited: waited - last.waited, upload: gl.upload - last.upload, draw: gl.draw - last.draw });
        last = { frames: kestranPage.frames, waited, upload: gl.upload, draw: gl.draw, t };
      }, 1000);
      const framePresented = Module.framePresented;
      Module.framePresented = () => { if (!times.firstFrame) times.firstFrame = performance.now(); framePresented(); };
      const gameEvent = Module.gameEvent;
      Module.gameEvent = (event) => {
        gameEvent(event);
        if (event.event === 'scene' && !times[event.scene]) times[event.scene] = performance.now();
        if (event.event === 'scene' && event.scene === 'Stage' && !kestranPage.stageAt) {
          clearInterval(reader);
          kestranPage.stageAt = performance.now();
          for (const [at, type, key, code, keyCode] of keys) setTimeout(() => press(type, key, code, keyCode), at);
        }
      };
    })()`);
    // At once, as a player already waiting on the button; or after a moment, as one who
    // looks at the page first (--click-after).
    if (clickAfter > 0) await sleep(clickAfter);
    await page.send('HeapProfiler.collectGarbage');
    f.memory = { ready: rendererMegabytes(browser) };
    await page.clickOn('#start-button');
    await page.waitFor(`kestranPage.scene === 'Title'`, 60000, 'the title');
    const w = await page.evaluate(`(() => { const w = kestranWatch; return { click: w.click, main: kestranPage.startedAt, times: w.times }; })()`);
    const after = (t) => (t === undefined ? undefined : t - w.click);
    f.click = { main: after(w.main), firstFrame: after(w.times.firstFrame), logo: after(w.times.Logo), title: after(w.times.Title) };
    // What the first visit downloaded, its offline copy included once kept.
    await page.waitFor(`navigator.serviceWorker.getRegistrations().then((all) => !all.length || all.some((r) => r.active))`,
      120000, 'the offline copy');
    const bytes = (suffix) => Object.entries(server.sent).filter(([path]) => path.endsWith(suffix)).reduce((n, [, b]) => n + b, 0);
    f.firstVisitBytes = bytes('');
    f.dataBytes = bytes('.data');
    f.wasmBytes = bytes('.wasm') + bytes('.wasm.gz');
    if (!stage) return f;

    await page.waitFor(`kestranPage.stageAt`, 180000, 'the stage');
    const stageAt = Date.now();
    await sleep(10000);
    await page.send('HeapProfiler.collectGarbage');
    f.memory.stage = rendererMegabytes(browser);
    while (Date.now() - stageAt < stageSeconds * 1000) {
      await sleep(5000);
      if (await page.evaluate(`kestranPage.events.some((e) => e.event === 'cleared') || kestranPage.scene === 'Logo'`)) break;
    }
    // After the five-second sortie picture, and only whole seconds of the stage.
    const seconds = (await page.evaluate('kestranWatch.seconds')).filter((s) => s.scene === 'Stage').slice(6);
    f.stageSeconds = seconds.length;
    f.fps = spread(seconds.map((s) => s.frames));
    // The busiest ten seconds: those in which the game was awake longest.
    let best = 0;
    for (let i = 0; i + 10 <= seconds.length; ++i)
      if (busy(seconds.slice(i, i + 10)) > busy(seconds.slice(best, best + 10))) best = i;
    const busiest = seconds.slice(best, best + 10);
    f.busiestFps = spread(busiest.map((s) => s.frames));
    const frames = busiest.reduce((n, s) => n + s.frames, 0);
    const per = (key) => busiest.reduce((n, s) => n + s[key], 0) / frames;
    // Per frame, in ms: waits, uploads (to a WebGL texture or a 2D canvas) and WebGL draws measured; the rest is the game's tick
    // (moving, drawing, blending) and the present's own work in SDL.
    const all = busiest.reduce((n, s) => n + s.ms, 0) / frames;
    f.busiestFrameMs = { all, waited: per('waited'), upload: per('upload'), webglDraw: per('draw') };
    f.busiestFrameMs.gameAndPresent = all - f.busiestFrameMs.waited - f.busiestFrameMs.upload - f.busiestFrameMs.webglDraw;
    f.fpsBySecond = seconds.map((s) => s.frames).join(' ');
  } finally {
    await browser.close();
    await server.close();
  }
  return f;
}

function busy(seconds) { return seconds.reduce((n, s) => n + s.ms - s.waited, 0); }
function spread(values) {
  const v = [...values].sort((a, b) => a - b);
  return { min: v[0], median: v[Math.floor(v.length / 2)], max: v[v.length - 1] };
}
function median(values) {
  const v = values.filter((x) => typeof x === 'number').sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : undefined;
}

const results = Object.fromEntries(sites.map((s) => [s.name, []]));
for (let round = 1; round <= rounds; ++round) {
  for (const site of round % 2 ? sites : [...sites].reverse()) {
    const f = await visit(site);
    results[site.name].push(f);
    console.error(`round ${round} ${site.name}: ${JSON.stringify(f)}`);
  }
}

// Medians over the rounds, one column per page.
const rows = [
  ['first visit, bytes', (f) => f.firstVisitBytes],
  ['  .data, bytes', (f) => f.dataBytes],
  ['  .wasm, bytes', (f) => f.wasmBytes],
  ['load: .data fetched, ms', (f) => f.load.dataFetched],
  ['load: .wasm fetched, ms', (f) => f.load.wasmFetched],
  ['load: .wasm compiled, ms', (f) => f.load.wasmCompiled],
  ['load: ready (data unpacked), ms', (f) => f.load.ready],
  ['click: main called, ms', (f) => f.click.main],
  ['click: first frame (loading scene), ms', (f) => f.click.firstFrame],
  ['click: logo, ms', (f) => f.click.logo],
  ['  of which the loading scene, ms', (f) => f.click.logo - f.click.firstFrame],
  ['click: title, ms', (f) => f.click.title],
  ['memory on the start page, MB', (f) => f.memory.ready],
];
if (stage) rows.push(
  ['memory in the stage, MB', (f) => f.memory.stage],
  ['stage fps, median', (f) => f.fps.median],
  ['stage fps, min', (f) => f.fps.min],
  ['busiest 10 s: fps median', (f) => f.busiestFps.median],
  ['busiest 10 s: fps min', (f) => f.busiestFps.min],
  ['busiest 10 s: ms a frame', (f) => f.busiestFrameMs.all],
  ['  waits', (f) => f.busiestFrameMs.waited],
  ['  game tick and present', (f) => f.busiestFrameMs.gameAndPresent],
  ['  picture upload (WebGL texture or 2D canvas)', (f) => f.busiestFrameMs.upload],
  ['  WebGL draws', (f) => f.busiestFrameMs.webglDraw],
);
const format = (x) => (x === undefined || Number.isNaN(x) ? '-' : Number.isInteger(x) ? String(x) : x.toFixed(1));
console.log(`medians over ${rounds} round(s), pages taking turns${machine ? `, told ${machine.cores} cores and ${machine.gb} GB` : ''}`);
console.log(['figure'.padEnd(40), ...sites.map((s) => s.name.padStart(12))].join(''));
for (const [label, get] of rows)
  console.log([label.padEnd(40), ...sites.map((s) => format(median(results[s.name].map((f) => { try { return get(f); } catch { return undefined; } }))).padStart(12))].join(''));
if (stage) for (const s of sites) console.log(`${s.name} fps by second: ${results[s.name].map((f) => f.fpsBySecond).join(' | ')}`);
