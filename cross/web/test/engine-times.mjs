// How long the page takes in each engine, side by side. Not a test: timings depend on the
// machine and on what else it runs, so the engines take turns, round after round, each visit
// with a fresh browser (a first visit), and medians are printed with their ratio to the first
// engine named. Per visit: the browser's start (to its first tab), the page's load (to
// kestranPage.state 'ready') and the Start click to the title (kestranPage.scene 'Title').
//
//   node --experimental-websocket engine-times.mjs [--rounds N] SITE_FOLDER [ENGINE...]
import { launch, ENGINES } from './engines/index.mjs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
let rounds = 3;
if (args[0] === '--rounds') rounds = Number(args.splice(0, 2)[1]);
const [site, ...named] = args;
const engines = named.length ? named : ENGINES;
if (!site) {
  console.error('usage: engine-times.mjs [--rounds N] SITE_FOLDER [ENGINE...]');
  process.exit(2);
}

async function visit(engine, url) {
  const started = Date.now();
  const browser = await launch(engine, { width: 1280, height: 800 });
  try {
    const page = await browser.firstPage();
    const launched = Date.now();
    await page.goto(url);
    await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
    const loaded = Date.now();
    await page.clickOn('#start-button');
    const clicked = Date.now();
    await page.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title');
    return { start: launched - started, load: loaded - launched, title: Date.now() - clicked };
  } finally {
    await browser.close();
  }
}

const server = await serve(site);
const times = Object.fromEntries(engines.map((e) => [e, []]));
for (let round = 1; round <= rounds; ++round)
  for (const engine of engines) {
    const t = await visit(engine, server.url);
    times[engine].push(t);
    console.log(`round ${round} ${engine}: start ${t.start} ms, load ${t.load} ms, Start to title ${t.title} ms`);
  }
await server.close();

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b), middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
console.log(`medians of ${rounds} rounds (ratio to ${engines[0]}):`);
const base = Object.fromEntries(['start', 'load', 'title'].map((k) => [k, median(times[engines[0]].map((t) => t[k]))]));
for (const engine of engines) {
  const m = Object.fromEntries(['start', 'load', 'title'].map((k) => [k, median(times[engine].map((t) => t[k]))]));
  const ratio = (k) => (m[k] / base[k]).toFixed(2);
  console.log(`  ${engine.padEnd(8)} browser start ${m.start} ms (×${ratio('start')}), page load ${m.load} ms (×${ratio('load')}), ` +
    `Start to title ${m.title} ms (×${ratio('title')})`);
}
