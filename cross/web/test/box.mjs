// A message box in the browser's full screen: seen over the game, closed with Enter, and a
// key held when it opened is no longer held by the game after it (as a desktop window
// losing the focus to a box lets go of its keys).
//
//   node --experimental-websocket box.mjs [--engine chromium|firefox|webkit] SITE_FOLDER [SHOT_FOLDER]
import { sleep } from './engines/common.mjs';
import { Checks, runPageTest, testArguments } from './checks.mjs';
import { decodePng } from './png.mjs';

const { engine, args: [site, shots] } = testArguments();
const t = new Checks(shots);
const RIGHT = 79;  // SDL's scancode of the right arrow
const rightHeld = (page) => page.evaluate(`typeof kestranPage.keyHeld === 'function' && kestranPage.keyHeld(${RIGHT})`);

await runPageTest(t, engine, site, { width: 1024, height: 768 }, async (browser, server) => {
  const page = await browser.firstPage();
  await page.goto(server.url);
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
  await page.clickOn('#start-button');
  await page.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title');

  // Full screen 1, as in the page test: Escape, then a click if the browser wants one.
  await page.press('Escape');
  await page.waitFor(`kestranPage.form === 1`, 5000, 'full screen 1');
  await page.waitFor(`!document.getElementById('fullscreen-prompt').hidden || document.fullscreenElement !== null`, 5000, 'the request');
  if (await page.evaluate(`!document.getElementById('fullscreen-prompt').hidden`)) await page.clickOn('#fullscreen-prompt');
  await page.waitFor(`document.fullscreenElement !== null`, 5000, 'the full-screen view');

  await page.keyDown('ArrowRight');
  await sleep(200);
  t.check(await rightHeld(page), 'the game holds the right arrow');
  await page.evaluate(`void Module.showMessage('KESTRAN', 'メッセージの確認')`);
  await sleep(300);
  const heldInBox = await rightHeld(page);
  const shot = await page.screenshot();
  t.keep('box-1-full-screen.png', shot);
  const box = await page.evaluate(`(() => { const r = document.querySelector('#message .box').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`);
  const png = decodePng(shot);
  let face = 0, all = 0;
  for (let y = Math.round(box.y) + 4; y < box.y + box.height - 4; y += 2)
    for (let x = Math.round(box.x) + 4; x < box.x + box.width - 4; x += 2, ++all) {
      const i = (y * png.width + x) * 4;
      if (png.rgba[i] > 0xd0 && png.rgba[i + 1] > 0xd0 && png.rgba[i + 2] > 0xd0) ++face;
    }
  t.check(all > 0 && face / all > 0.5, `the box is seen in full screen (${(100 * face / Math.max(all, 1)).toFixed(0)} % of it light)`);
  t.check(!heldInBox, 'the box let go of the held key as it opened');
  await page.keyUp('ArrowRight');
  await page.press('Enter');
  await page.waitFor(`document.getElementById('message').hidden`, 5000, 'the box to close with Enter');
  await sleep(200);
  t.check(!(await rightHeld(page)), 'after the box the right arrow is not held');
  t.check(await page.evaluate(`document.fullscreenElement !== null && kestranPage.state === 'running'`), 'the game plays on in full screen');
});
