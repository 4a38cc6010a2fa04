// The browser driver against the smallest SDL2 program built with the cached prefix:
// it starts, draws, takes a key and draws what the key changed.
import { Browser } from './engines/chromium.mjs';
import { sleep } from './engines/common.mjs';
import { serve } from './serve.mjs';
import { decodePng, pixel } from './png.mjs';

const folder = process.argv[2];
const server = await serve(folder);
const browser = await Browser.launch();
const page = await browser.firstPage();
let failed = false;
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failed = true;
};
try {
  await page.goto(server.url);
  check(/smoke: ready/.test(await page.waitForConsole(/smoke: ready/)), 'the program started');
  await page.waitForConsole(/smoke: 60 frames/);
  const centre = await page.evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: Math.round(r.x + r.width / 2), y: Math.round(r.y + r.height / 2) }; })()`);
  const before = pixel(decodePng(await page.screenshot()), centre.x, centre.y);
  check(before[0] > 150 && before[1] < 100, `red before the key (${before})`);
  await page.press('z');
  check(/key Z/.test(await page.waitForConsole(/smoke: key/)), 'the key arrived');
  await sleep(200);
  const after = pixel(decodePng(await page.screenshot()), centre.x, centre.y);
  check(after[1] > 150 && after[0] < 100, `green after the key (${after})`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  await server.close();
}
if (failed) console.log(page.console.join('\n'));
process.exit(failed ? 1 : 0);
