// The page on phones, upright and sideways, on a browser without the full-screen API (as on
// an iPhone):
//  - on every screen from 360 px wide up, held either way, each touch control lies on the
//    screen, apart from every other and off the canvas (the game area and its menu strip);
//  - the menu strip opens to a touch;
//  - the full-screen button changes the game's form and the game plays on;
//  - a finger resting on Enter when a box opens cannot close it; a touch number the browser
//    reuses after losing a touch's end means the new finger's control.
//
//   node --experimental-websocket phone.mjs [--engine chromium] SITE_FOLDER [SHOT_FOLDER]
import { sleep } from './engines/common.mjs';
import { Checks, needsChromium, runPageTest, testArguments } from './checks.mjs';
import { decodePng } from './png.mjs';

const { engine, args: [site, shots] } = testArguments();
needsChromium(engine, "phones of every size come from chromium's device emulation, and the missing full-screen API from a script it runs before the page's own");
const t = new Checks(shots);
const SCANCODES = { z: 29, x: 27 };
const SCREENS = [
  [360, 640], [375, 667], [390, 844], [412, 915], [768, 1024],
  [640, 360], [667, 375], [844, 390], [915, 412], [1024, 768],
];
const NO_FULLSCREEN_API = `for (const [owner, names] of [[Element.prototype, ['requestFullscreen', 'webkitRequestFullscreen', 'webkitRequestFullScreen']],
    [Document.prototype, ['exitFullscreen', 'webkitExitFullscreen', 'webkitCancelFullScreen']]])
  for (const name of names) delete owner[name];`;

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const boxes = (page) => page.evaluate(`Array.from(document.querySelectorAll('#canvas, #pad, #touch button')).map((e) => {
  const r = e.getBoundingClientRect(); return { name: e.id || e.dataset.key, x: r.x, y: r.y, width: r.width, height: r.height }; })`);

async function emulate(page, width, height) {
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true,
    screenOrientation: width > height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 } });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
}

// A finger as the browser reports it, sent straight to a control: the same number may come
// down again without its last touch having ended.
const syntheticTouch = (page, type, selector, id) => page.evaluate(`(() => {
  const target = document.querySelector(${JSON.stringify(selector)}), r = target.getBoundingClientRect();
  const touch = new Touch({ identifier: ${id}, target, clientX: r.x + r.width / 2, clientY: r.y + r.height / 2 });
  target.dispatchEvent(new TouchEvent(${JSON.stringify(type)}, { bubbles: true, cancelable: true, touches: [touch],
    targetTouches: [touch], changedTouches: [touch] }));
})()`);

await runPageTest(t, engine, site, { width: 360, height: 640 }, async (browser, server) => {
  const page = await browser.firstPage();
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: NO_FULLSCREEN_API });
  await emulate(page, 360, 640);
  await page.goto(server.url);
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
  t.check(await page.evaluate(`typeof document.documentElement.requestFullscreen === 'undefined'`), 'the browser has no full-screen API');
  await page.tapOn('#start-button');
  await page.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title');
  await sleep(300);

  for (const [width, height] of SCREENS) {
    await emulate(page, width, height);
    await sleep(400);
    const [canvas, ...controls] = await boxes(page);
    const faults = [];
    for (const c of controls) {
      if (c.x < 0 || c.y < 0 || c.x + c.width > width + 0.5 || c.y + c.height > height + 0.5) faults.push(`${c.name} off the screen`);
      if (overlaps(c, canvas)) faults.push(`${c.name} over the game`);
      if (c.width < 30 || c.height < 30) faults.push(`${c.name} too small`);
    }
    for (let i = 0; i < controls.length; ++i)
      for (let j = i + 1; j < controls.length; ++j)
        if (overlaps(controls[i], controls[j])) faults.push(`${controls[i].name} over ${controls[j].name}`);
    if (canvas.width < Math.min(width, height) * 0.5) faults.push(`the game only ${Math.round(canvas.width)} px wide`);
    t.check(controls.length === 7 && faults.length === 0,
      `${width}×${height}: ${controls.length} controls apart, on the screen and off the ${Math.round(canvas.width)}×${Math.round(canvas.height)} canvas` +
      (faults.length ? `: ${faults.join('; ')}` : ''));
    if (width === 360) t.keep('phone-1-upright-360.png', await page.screenshot());
  }

  // The menu strip's first item opens to a touch (upright, the smallest screen).
  await emulate(page, 360, 640);
  await sleep(400);
  const canvas = await page.evaluate(`(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, scale: r.width / c.width }; })()`);
  const below = { x: canvas.x, y: canvas.y + 22 * canvas.scale, width: 160 * canvas.scale, height: 120 * canvas.scale };
  const lightIn = (png) => {
    let light = 0;
    for (let y = Math.round(below.y); y < below.y + below.height; y += 2)
      for (let x = Math.round(below.x); x < below.x + below.width; x += 2) {
        const i = (y * png.width + x) * 4;
        if (png.rgba[i] > 0xc0 && png.rgba[i + 1] > 0xc0 && png.rgba[i + 2] > 0xc0) ++light;
      }
    return light;
  };
  const before = lightIn(decodePng(await page.screenshot()));
  const item = { x: canvas.x + 20 * canvas.scale, y: canvas.y + 9 * canvas.scale, id: 4 };
  await page.touch('touchStart', [item]);
  await sleep(80);
  await page.touch('touchEnd', []);
  await sleep(500);
  const opened = await page.screenshot();
  t.keep('phone-2-menu-by-touch.png', opened);
  const after = lightIn(decodePng(opened));
  t.check(after > before + 200, `a touch on the menu strip opens its menu (${before} → ${after} light points below it)`);
  await page.touch('touchStart', [{ ...item, id: 5 }]);  // the same item closes it again
  await sleep(80);
  await page.touch('touchEnd', []);
  await sleep(300);

  // The full-screen button: full screen 1 in the page as it is, and back.
  await page.tapOn('#touch [data-key="Escape"]');
  await sleep(600);
  const form = await page.evaluate(`kestranPage.form + ' ' + kestranPage.state`);
  t.check(form === '1 running', `without the full-screen API the full-screen button changes the game's form and the game plays on (${form})`);
  t.keep('phone-3-full-screen-form.png', await page.screenshot());
  await page.tapOn('#touch [data-key="Escape"]');
  await sleep(600);
  t.check(await page.evaluate(`kestranPage.form === 0 && kestranPage.state === 'running'`), 'and the button brings the window form back');

  // A finger resting on Enter as a box opens, then moving a little.
  const enter = await page.evaluate(`(() => { const r = document.querySelector('#touch [data-key="Enter"]').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
  await page.touch('touchStart', [{ ...enter, id: 6 }]);
  await sleep(100);
  await page.evaluate(`void Module.showMessage('KESTRAN', 'メッセージの確認')`);
  await sleep(200);
  await page.touch('touchMove', [{ x: enter.x + 3, y: enter.y + 2, id: 6 }]);
  await sleep(100);
  await page.touch('touchMove', [{ x: enter.x + 5, y: enter.y + 1, id: 6 }]);
  await sleep(300);
  t.check(await page.evaluate(`!document.getElementById('message').hidden`), 'a finger resting on Enter does not close a box that opened under it');
  await page.touch('touchEnd', []);
  await page.tapOn('#message-ok');
  await page.waitFor(`document.getElementById('message').hidden`, 5000, 'the box to close with its button');

  // A touch number reused after its end was lost: the second finger means X, not Z.
  await syntheticTouch(page, 'touchstart', '#touch [data-key="z"]', 7);
  await sleep(100);
  await syntheticTouch(page, 'touchstart', '#touch [data-key="x"]', 7);
  await sleep(200);
  const held = await page.evaluate(`[kestranPage.keyHeld(${SCANCODES.z}), kestranPage.keyHeld(${SCANCODES.x})]`);
  t.check(!held[0] && held[1], `a reused touch number holds the control it came down on (Z ${held[0]}, X ${held[1]})`);
  await syntheticTouch(page, 'touchend', '#touch [data-key="x"]', 7);
  await sleep(100);
  t.check(await page.evaluate(`!kestranPage.keyHeld(${SCANCODES.z}) && !kestranPage.keyHeld(${SCANCODES.x})`), 'its end lets go of every key');
  t.check(await page.evaluate(`kestranPage.state === 'running'`), 'the game plays on');
});
