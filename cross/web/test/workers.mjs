// Music without the page's workers: when the workers' module cannot be loaded, or the
// browser has no workers at all, the jobs come back to the game, which decodes the music
// itself; the loading scene ends and the title comes with no box.
//
//   node --experimental-websocket workers.mjs [--engine chromium] SITE_FOLDER
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Checks, needsChromium, runPageTest, testArguments } from './checks.mjs';

const { engine, args: [site] } = testArguments();
needsChromium(engine, "it needs scripts run before the page's own");
const t = new Checks();
// The site without the workers' compiled module: their script loads, their module does not.
const copy = mkdtempSync(join(tmpdir(), 'kestran-site-'));
cpSync(site, copy, { recursive: true, dereference: true, filter: (path) => !path.endsWith('kestran-vorbis-worker.wasm') });

const CASES = [
  ['the workers\' module does not load', ''],
  ['the browser has no workers', 'delete window.Worker;'],
];

process.on('exit', () => rmSync(copy, { recursive: true, force: true }));
await runPageTest(t, engine, copy, { width: 1024, height: 768 }, async (browser, server) => {
  const reader = await browser.newPage();
  await reader.goto(server.url + 'icon.png');
  for (const [what, beforeLoad] of CASES) {
    const page = await browser.newPage();
    if (beforeLoad) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: beforeLoad });
    await page.goto(server.url);
    await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
    await page.evaluate(`(() => {
      const workers = Module.musicWorkers, finish = workers.finish;
      window.musicAnswers = [];
      workers.finish = (job) => finish(job).then((a) => { musicAnswers.push(a.outcome); return a; });
    })()`);
    await page.send('Page.bringToFront');
    await page.clickOn('#start-button');
    const reached = await page.waitFor(`kestranPage.scene === 'Title'`, 90000, 'the title').then(() => true, () => false);
    const answers = await page.evaluate(`musicAnswers.join(',')`);
    const boxes = await page.evaluate(`kestranPage.messages.join(' / ')`);
    t.check(reached && answers === '3,3,3,3' && boxes === '',
      `${what}: the game decodes the four pieces itself and reaches the title (answers ${answers}; boxes: ${boxes || 'none'})`);
    await page.close();
    // The next tab starts once this one's lock has gone.
    await reader.waitFor(`navigator.locks.query().then((s) => s.held.length === 0)`, 10000, 'the lock to go');
  }
});
