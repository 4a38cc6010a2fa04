// The web edition as a player meets it, in any of the engines: the start page, the click that
// starts the game, the title (compared with the Linux edition's frame of the title), Enter
// into the story, a reload that finds save/sys still in the browser's storage, the same after
// the tab is closed, and a second tab that finds the game already running.
//
//   node --experimental-websocket page.mjs [--engine chromium|firefox|webkit] SITE_FOLDER TITLE_FRAME.png [SHOT_FOLDER]
import { readFileSync } from 'node:fs';
import { sleep } from './engines/common.mjs';
import { decodePng, compareScaled } from './png.mjs';
import { Checks, runPageTest, storedFile, testArguments } from './checks.mjs';

const { engine, args: [site, titleFrame, shots] } = testArguments();
const title = decodePng(readFileSync(titleFrame));
const t = new Checks(shots);
const check = t.check.bind(t), keep = t.keep.bind(t);
const figures = {};

// Where the game area is on the page, in CSS pixels: the canvas less the menu strip,
// scaled like the canvas.
const gameAreaOf = (page) => page.evaluate(`(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  const strip = (c.height - 480) * r.height / c.height;
  return { x: r.x, y: r.y + strip, width: r.width, height: r.height - strip, canvasW: c.width, canvasH: c.height };
})()`);

async function titleLikeness(page) {
  const area = await gameAreaOf(page);
  return compareScaled(decodePng(await page.screenshot()), area, title);
}

// The stored save/sys, read straight from the page's IndexedDB (null when absent).
const storedSys = (page) => storedFile(page, '/save/sys');

await runPageTest(t, engine, site, { width: 1280, height: 800 }, async (browser, server) => {
  try {
    await steps(browser, server);
  } finally {
    console.log(`figures (${engine}): ${JSON.stringify(figures)}`);
  }
});

async function steps(browser, server) {
  const page = await browser.firstPage();
  await page.goto(server.url);
  const loadMs = await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
  figures.loadMs = loadMs;
  check(await page.evaluate(`document.querySelector('#start img').naturalWidth === 200`), 'the start page shows the banner');
  keep('1-start.png', await page.screenshot());
  check((await storedSys(page)) === null, 'a fresh profile has no save/sys');

  // The loading scene's music is decoded by the page's workers: their answers are noted.
  await page.evaluate(`(() => {
    const workers = Module.musicWorkers, finish = workers.finish;
    window.musicAnswers = [];
    workers.finish = (job) => finish(job).then((a) => {
      musicAnswers.push({ outcome: a.outcome, bytes: a.bytes, channels: a.channels, rate: a.rate });
      return a;
    });
  })()`);

  // The click starts the game; the title comes after the logo.
  await page.clickOn('#start-button');
  const clicked = Date.now();
  await page.waitFor(`kestranPage.scene === 'Title'`, 60000, 'the title');
  figures.clickToTitleMs = Date.now() - clicked;
  await sleep(500);
  const likeness = await titleLikeness(page);
  keep('2-title.png', await page.screenshot());
  const area = await gameAreaOf(page);
  check(area.canvasW === 640 && area.canvasH === 500, `the canvas holds the menu strip and the game area (${area.canvasW}×${area.canvasH})`);
  check(likeness > 0.97, `the title matches the Linux frame (${(likeness * 100).toFixed(2)} % of pixels, scaled ×${(area.width / 640).toFixed(2)})`);
  check(area.width > 640 && area.height <= 800, 'the game is scaled up to fit the window');
  const music = await page.evaluate('musicAnswers');
  check(music.length === 4 && music.every((m) => m.outcome === 2 && m.channels === 2 && m.rate === 44100 && m.bytes > 44100 * 4 * 10 && m.bytes % 4 === 0) &&
    (await page.evaluate('kestranPage.messages.length')) === 0,
    `the workers decoded the four pieces of music, and no box said otherwise (${music.map((m) => m.bytes).join(', ')} bytes)`);

  // Enter starts the story: the title goes.
  await page.press('Enter');
  await page.waitFor(`kestranPage.scene === 'Story'`, 10000, 'the story');
  await sleep(3000);
  const storyLikeness = await titleLikeness(page);
  keep('3-story.png', await page.screenshot());
  check(storyLikeness < 0.5, `Enter leads from the title into the story (${(storyLikeness * 100).toFixed(1)} % of the title left)`);
  const frames = await page.evaluate('kestranPage.frames');
  check(frames > 100, `the game presents frames (${frames})`);

  // The menu strip takes the mouse where the scaled canvas shows it: Help, then its first
  // item, opens the about box, drawn in the game's window in the kit's face colour.
  const faceShare = async (region) => {
    const shot = decodePng(await page.screenshot());
    const a = await gameAreaOf(page), scale = a.width / 640;
    let face = 0, all = 0;
    for (let y = Math.round(a.y + region.y * scale); y < a.y + (region.y + region.h) * scale; y += 2)
      for (let x = Math.round(a.x + region.x * scale); x < a.x + (region.x + region.w) * scale; x += 2, ++all) {
        const i = (y * shot.width + x) * 4;
        if (Math.abs(shot.rgba[i] - 0xec) < 4 && Math.abs(shot.rgba[i + 1] - 0xe9) < 4 && Math.abs(shot.rgba[i + 2] - 0xe4) < 4) ++face;
      }
    return face / all;
  };
  const strip = await gameAreaOf(page);
  const scale = strip.width / 640;
  await page.click(strip.x + 110 * scale, strip.y - 10 * scale);
  await sleep(300);
  const menuOpen = await faceShare({ x: 60, y: 0, w: 120, h: 30 });
  await page.press('ArrowDown');
  await page.press('Enter');
  await sleep(500);
  const aboutOpen = await faceShare({ x: 220, y: 200, w: 200, h: 80 });
  keep('4-about.png', await page.screenshot());
  await page.press('Enter');
  await sleep(500);
  const aboutClosed = await faceShare({ x: 220, y: 200, w: 200, h: 80 });
  check(menuOpen > 0.3 && aboutOpen > 0.3 && aboutClosed < 0.05,
    `a click on the scaled menu strip opens Help; its item opens the about box; Enter closes it (${menuOpen.toFixed(2)}, ${aboutOpen.toFixed(2)}, ${aboutClosed.toFixed(2)})`);
  check(await page.evaluate(`Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'`),
    'the start click let the game\'s sound run');

  // Full screen 1 (Escape) is the browser's full-screen view. Escape gives a page no right to
  // it, so the page asks for a click first; the browser leaving it leaves the game's form too.
  await page.press('Escape');
  await page.waitFor(`kestranPage.form === 1`, 5000, 'full screen 1');
  const asked = await page.waitFor(`!document.getElementById('fullscreen-prompt').hidden || document.fullscreenElement !== null`, 5000, 'the request')
    .then(() => page.evaluate(`!document.getElementById('fullscreen-prompt').hidden`));
  if (asked) await page.clickOn('#fullscreen-prompt');
  await page.waitFor(`document.fullscreenElement && document.getElementById('canvas').height === 480`, 5000, 'the full-screen view');
  const full = await gameAreaOf(page);
  keep('5-full-screen-1.png', await page.screenshot());
  check(full.canvasH === 480 && Math.abs(full.width / full.height - 4 / 3) < 0.02,
    `full screen 1 shows the game area alone, in proportion (${Math.round(full.width)}×${Math.round(full.height)})`);
  await page.evaluate('document.exitFullscreen()');
  await page.waitFor(`kestranPage.form === 0 && document.getElementById('canvas').height === 500`, 5000, 'the window again')
    .catch(() => {});  // the check below says what is wrong
  const windowed = await gameAreaOf(page);
  const back = await page.evaluate(`({ form: kestranPage.form, fullScreen: document.fullscreenElement !== null })`);
  check(back.form === 0 && !back.fullScreen && windowed.canvasW === 640 && windowed.canvasH === 500,
    `leaving the browser's full screen brings the window and its menu strip back (form ${back.form}, ` +
    `canvas ${windowed.canvasW}×${windowed.canvasH}${back.fullScreen ? ', still full screen' : ''})`);

  const sys = await storedSys(page);
  check(sys !== null && sys.length === 312, `save/sys is in IndexedDB (${sys ? sys.length : 'none'} bytes)`);

  // A second tab of the same profile finds the game running and stops.
  const second = await browser.newPage();
  await second.goto(server.url);
  await second.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the second tab to load');
  await second.clickOn('#start-button');
  await second.waitFor(`kestranPage.messages.length > 0`, 20000, 'the second tab to say something');
  const said = await second.evaluate('kestranPage.messages[0]');
  check(said.startsWith('KESTRANはすでに起動されています'), `the second tab says the game is running: ${said}`);
  keep('6-second-tab.png', await second.screenshot());
  await second.clickOn('#message-ok');
  await second.waitFor(`kestranPage.state === 'ended'`, 10000, 'the second tab to stop');
  const endText = await second.evaluate(`document.getElementById('ended-text').textContent`);
  check(endText.startsWith('KESTRANはすでに起動されています'), 'the second tab stopped, saying why');
  keep('7-second-tab-ended.png', await second.screenshot());
  await second.close();
  check(await page.evaluate(`kestranPage.state === 'running'`), 'the first tab plays on');

  // A reload: the save stays in IndexedDB, read by the game when it starts (saves.mjs).
  await page.reload();
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the reloaded page');
  const reloaded = await storedSys(page);
  check(reloaded !== null && JSON.stringify(reloaded) === JSON.stringify(sys), 'after a reload the same save/sys is stored');

  // A closed tab: a new tab of the same profile still has it.
  await page.close();
  const third = await browser.newPage();
  await third.goto(server.url);
  await third.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the new tab');
  const kept = await storedSys(third);
  check(kept !== null && JSON.stringify(kept) === JSON.stringify(sys), 'after the tab was closed a new tab finds save/sys');
  const problems = third.console.filter((l) => /exception|error|abort/i.test(l));
  check(problems.length === 0, `no errors on the console${problems.length ? ': ' + problems.join(' | ') : ''}`);
}
