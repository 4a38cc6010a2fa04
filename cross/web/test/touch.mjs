// Touch play on a phone held sideways (844×390, touch only): the first touch brings the
// on-screen controls, which keep off the game area; with them alone the game goes from the
// start page through the title and the story into the stage, where the cross key moves the
// ship and the weapons fire, pressing the very keys the keyboard would. A key hides them.
//
//   node --experimental-websocket touch.mjs [--engine chromium|firefox|webkit] SITE_FOLDER [SHOT_FOLDER]
import { Unsupported, sleep } from './engines/common.mjs';
import { Checks, runPageTest, testArguments } from './checks.mjs';

const { engine, args: [site, shots] } = testArguments();
const t = new Checks(shots);
const SCANCODES = { ArrowUp: 82, ArrowRight: 79, z: 29, x: 27, c: 6, Enter: 40 };

const rectOf = (page, selector) => page.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`);
const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

await runPageTest(t, engine, site, { width: 844, height: 390, touch: true }, async (browser, server) => {
  const page = await browser.firstPage();
  try {
    await page.touchScreen(844, 390);
  } catch (e) {
    if (!(e instanceof Unsupported)) throw e;
    t.skip(`touch play in ${engine}`, e.message);
    return;
  }
  await page.goto(server.url);
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
  await page.tapOn('#start-button');
  // On a busy machine Firefox's driver now and then turns the tap into no click at all (the
  // touch reaches the page, no click follows: 1 in 4 beside busy loops). A player taps again.
  if (!(await page.waitFor(`kestranPage.state !== 'ready'`, 5000).then(() => true, () => false))) {
    console.log('note: the first tap on Start brought no click; tapped again');
    await page.tapOn('#start-button');
  }
  await page.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title');
  t.check(await page.evaluate(`!document.getElementById('touch').hidden`), 'the first touch brought the touch controls');
  await sleep(300);
  t.keep('touch-1-title.png', await page.screenshot());

  // The game area: the canvas less its menu strip.
  const canvas = await page.evaluate(`(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    const strip = (c.height - 480) * r.height / c.height;
    return { x: r.x, y: r.y + strip, width: r.width, height: r.height - strip }; })()`);
  const controls = await page.evaluate(`Array.from(document.querySelectorAll('#pad, #touch button')).map((e) => {
    const r = e.getBoundingClientRect(); return { name: e.dataset.key || e.id, x: r.x, y: r.y, width: r.width, height: r.height }; })`);
  const covering = controls.filter((c) => overlaps(c, canvas) || c.x < 0 || c.y < 0 || c.x + c.width > 844 || c.y + c.height > 390);
  t.check(controls.length === 6 + 1 && covering.length === 0,
    `the ${controls.length} controls are on the screen and off the ${Math.round(canvas.width)}×${Math.round(canvas.height)} game area` +
    (covering.length ? `: ${covering.map((c) => c.name).join(', ')} cover it` : ''));

  // Into the story with Enter, message skip on, then Enter at a reader's pace to the stage.
  await page.tapOn('#enter');
  await page.waitFor(`kestranPage.scene === 'Story'`, 10000, 'the story');
  await page.tapOn('#commands [data-key="F1"]');
  const start = Date.now();
  while (!(await page.evaluate(`kestranPage.scene === 'Stage'`)) && Date.now() - start < 90000) {
    await page.tapOn('#enter', 100);
    await sleep(500);
  }
  await page.waitFor(`kestranPage.scene === 'Stage'`, 1000, 'the stage');
  await sleep(5000);  // past the sortie picture, with the ship under control

  // One finger on the cross key up and right, another on Z.
  const pad = await rectOf(page, '#pad'), z = await rectOf(page, '#weapons [data-key="z"]');
  const padPoint = { x: pad.x + pad.width * 0.85, y: pad.y + pad.height * 0.15, id: 1 };
  await page.touch('touchStart', [padPoint]);
  await page.touch('touchStart', [padPoint, { x: z.x + z.width / 2, y: z.y + z.height / 2, id: 2 }]);
  await sleep(600);
  const held = await page.evaluate(`[${['ArrowUp', 'ArrowRight', 'z'].map((k) => `kestranPage.keyHeld(${SCANCODES[k]})`)}]`);
  t.keep('touch-2-stage.png', await page.screenshot());
  await page.touch('touchEnd', []);
  await sleep(200);
  const after = await page.evaluate(`[${['ArrowUp', 'ArrowRight', 'z'].map((k) => `kestranPage.keyHeld(${SCANCODES[k]})`)}]`);
  t.check(held.every(Boolean), `in the stage the cross key holds up and right and Z fires (${held})`);
  t.check(!after.some(Boolean), `lifting the fingers lets go of them (${after})`);
  t.check(await page.evaluate(`kestranPage.scene === 'Stage' && kestranPage.state === 'running'`), 'the stage plays on');

  await page.press('ArrowLeft');
  t.check(await page.evaluate(`document.getElementById('touch').hidden`), 'a key hides the touch controls');
});
