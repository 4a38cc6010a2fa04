// Figures of the web edition in headless chromium. Not a test (timings depend on the machine):
// how long the page takes to load, the time from the start click to the title, and the frame
// rate through stage 1 while the keys of a Linux autopilot run are played into the page in
// real time (the flight differs a little from the recorded one: real time is not the
// recording's clock). The frames are counted by the page itself, second by second.
//
//   node --experimental-websocket measure.mjs SITE_FOLDER RUN.replay RUN.jsonl [SHOT_FOLDER]
// RUN.replay and RUN.jsonl come from: kestran-sim --autopilot --record RUN.replay > RUN.jsonl
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, serve, sleep } from './browser.mjs';

const [site, recordFile, logFile, shots] = process.argv.slice(2);
if (shots) mkdirSync(shots, { recursive: true });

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

const server = await serve(site);
const browser = await Browser.launch({ width: 1280, height: 800 });
const figures = {};
try {
  const page = await browser.firstPage();
  const opened = Date.now();
  await page.goto(server.url);
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 120000, 'the page');
  figures.loadMs = Date.now() - opened;
  // The player's part, inside the page: Enter through the title and the story, then the
  // recorded keys from the moment the stage begins; and a count of frames every second.
  await page.evaluate(`(() => {
    const keys = ${JSON.stringify(keys)};
    const press = (type, key, code, keyCode) =>
      window.dispatchEvent(new KeyboardEvent(type, { key, code, keyCode, which: keyCode, bubbles: true }));
    const reader = setInterval(() => {
      if (kestranPage.scene !== 'Title' && kestranPage.scene !== 'Story') return;
      press('keydown', 'Enter', 'Enter', 13);
      setTimeout(() => press('keyup', 'Enter', 'Enter', 13), 60);
    }, 400);
    const seconds = kestranPage.seconds = [];
    let last = kestranPage.frames;
    setInterval(() => {
      seconds.push({ scene: kestranPage.scene, frames: kestranPage.frames - last });
      last = kestranPage.frames;
    }, 1000);
    const gameEvent = Module.gameEvent;
    Module.gameEvent = (event) => {
      gameEvent(event);
      if (event.event === 'scene' && event.scene === 'Stage' && !kestranPage.stageAt) {
        clearInterval(reader);
        kestranPage.stageAt = performance.now();
        for (const [at, type, key, code, keyCode] of keys) setTimeout(() => press(type, key, code, keyCode), at);
      }
    };
  })()`);
  await page.clickOn('#start-button');
  const clicked = Date.now();
  await page.waitFor(`kestranPage.scene === 'Title'`, 60000, 'the title');
  figures.clickToTitleMs = Date.now() - clicked;
  await page.waitFor(`kestranPage.stageAt`, 180000, 'the stage');
  const stageAt = Date.now();
  let shot = 0;
  while (Date.now() - stageAt < 150000) {
    await sleep(10000);
    if (shots) writeFileSync(join(shots, `stage-${String(++shot).padStart(2, '0')}.png`), await page.screenshot());
    if (await page.evaluate(`kestranPage.events.some((e) => e.event === 'cleared') || kestranPage.scene === 'Logo'`)) break;
  }
  const seconds = await page.evaluate('kestranPage.seconds');
  const events = await page.evaluate(`kestranPage.events.filter((e) => e.event !== 'frame')`);
  const stage = seconds.filter((s) => s.scene === 'Stage').slice(6);  // after the five-second sortie picture
  const rates = stage.map((s) => s.frames).sort((a, b) => a - b);
  figures.stageSeconds = stage.length;
  figures.stageFps = { min: rates[0], median: rates[Math.floor(rates.length / 2)], max: rates[rates.length - 1] };
  const boss = events.find((e) => e.event === 'boss');
  figures.events = events.filter((e) => ['ship', 'boss', 'cleared', 'scene'].includes(e.event)).map((e) => `${e.t}:${e.event}${e.scene ? ' ' + e.scene : ''}${e.score ? ' ' + e.score : ''}`);
  figures.fpsBySecond = stage.map((s) => s.frames).join(' ');
  if (boss) figures.boss = boss;
} finally {
  await browser.close();
  await server.close();
}
console.log(JSON.stringify(figures, null, 1));
