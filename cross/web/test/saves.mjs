// The save folder and the one-copy lock of the page, with several tabs of one profile:
//  - tabs left on the start page while another tab booked a clear start from the clear: one
//    started while that tab runs is turned away without touching the stored files, one
//    started after it closed plays from them, and its save is in IndexedDB by the time the
//    game goes on (read from another tab);
//  - a tab whose reading of IndexedDB fails leaves the stored files byte for byte;
//  - without Web Locks (a page on plain http): of two tabs started together exactly one
//    plays, and (where the driver can freeze a tab) a tab frozen in the background is taken
//    over and stops when it wakes.
// What a tab is made to lack (a readable database, Web Locks) it is made to lack once it has
// loaded and before its Start: the page looks for both only on the click.
//
//   node --experimental-websocket saves.mjs [--engine chromium|firefox|webkit] SITE_FOLDER CLEAR_SAVE_FOLDER [SHOT_FOLDER]
// CLEAR_SAVE_FOLDER holds the save/sys and save/clear a clear of stage 1 wrote.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { sleep } from './engines/common.mjs';
import { Checks, openDisplaySettings, runPageTest, storedFile, storeFile, same, testArguments } from './checks.mjs';

const { engine, args: [site, clearSaves, shots] } = testArguments();
const clearSys = Array.from(readFileSync(join(clearSaves, 'sys')));
const clearMark = Array.from(readFileSync(join(clearSaves, 'clear')));
const t = new Checks(shots);

let server, browser;  // the helpers below open tabs in the test's browser

async function open(url, lacking) {
  const page = await browser.newPage();
  await page.goto(url);
  if (url === server.url) await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
  if (lacking) await page.evaluate(lacking);
  return page;
}
// A tab in front, as the one the player uses (a tab behind gets a timer a second).
async function start(page) {
  await page.bringToFront();
  await page.waitFor(`document.visibilityState === 'visible'`, 10000, 'the tab in front');
  await page.clickOn('#start-button');
}
// Started: playing (the logo shows) or turned away (a message).
const startedOrRefused = (page) => page.waitFor(`kestranPage.messages.length > 0 || kestranPage.scene === 'Logo'`, 30000, 'the start');
const refused = (page) => page.evaluate(`kestranPage.messages.length > 0 && kestranPage.messages[0].startsWith('KESTRANはすでに起動されています')`);

await runPageTest(t, engine, site, { width: 1024, height: 768 }, async (b, sv) => {
  browser = b;
  server = sv;
  // Two tabs opened on a fresh profile and left on the start page; a third plays.
  const stale1 = await open(server.url);
  const stale2 = await open(server.url);
  const first = await open(server.url);
  await start(first);
  await first.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title in the first tab');
  // Meanwhile a clear is booked: the files a clear of stage 1 writes are stored.
  const reader = await open(server.url + 'icon.png');
  await storeFile(reader, '/save/sys', clearSys);
  await storeFile(reader, '/save/clear', clearMark);

  await start(stale1);
  await startedOrRefused(stale1);
  t.check(await refused(stale1), 'a stale tab started while another plays is turned away');
  t.check(same(await storedFile(reader, '/save/sys'), clearSys) && same(await storedFile(reader, '/save/clear'), clearMark),
    'the tab turned away left the stored save/sys and save/clear byte for byte');

  await first.close();
  // The browser lets the closed tab's lock go a moment after the tab has left its list; a
  // player's Start comes later than that.
  for (let tries = 0; tries < 200; ++tries) {
    if (await stale2.evaluate(`navigator.locks.query().then((s) => s.held.length === 0)`)) break;
    await sleep(50);
  }
  await start(stale2);
  await stale2.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title in the second stale tab');

  const inMemory = await stale2.evaluate(`Array.from(FS.readFile('/save/sys'))`).catch(() => null);
  t.check(same(inMemory, clearSys), 'a stale tab started after the other closed plays from the clear\'s save/sys');

  // A save after the start: another depth in the display settings.
  await openDisplaySettings(stale2);
  await stale2.press('ArrowUp');
  await stale2.waitFor(`kestranPage.events.some((e) => e.event === 'write' && e.file === 'save/sys')`, 10000, 'the save');
  const saved = await storedFile(reader, '/save/sys');
  t.keep('saves-1-display-settings.png', await stale2.screenshot());
  const differing = saved ? saved.map((b, i) => (b !== clearSys[i] ? i : -1)).filter((i) => i >= 0) : [-1];
  t.check(saved && saved.length === 312 && differing.length > 0 && differing.every((i) => i >= 308 && i < 312),
    `when the save returns save/sys is in IndexedDB: the clear's scores, the new depth (bytes ${differing.join(',')} changed)`);
  t.check(same(await storedFile(reader, '/save/clear'), clearMark), 'the save left save/clear as it was');
  await stale2.press('Escape');
  await stale2.close();
  await stale1.close();

  // A tab whose first opening of the save database fails.
  const before = { sys: await storedFile(reader, '/save/sys'), clear: await storedFile(reader, '/save/clear') };
  const unreadable = await open(server.url, `(() => {
    const open = IDBFactory.prototype.open;
    let failed = false;
    IDBFactory.prototype.open = function (name, version) {
      if (name !== '/save' || failed) return open.apply(this, arguments);
      failed = true;
      return open.call(this, name, 1);  // older than the database: the request fails
    };
  })()`);
  await start(unreadable);
  await unreadable.waitFor(`kestranPage.messages.length > 0 || kestranPage.scene === 'Title'`, 120000, 'the game to start');
  // The notice as shown, or since gone (on a slow machine the title comes after it has hidden).
  const notice = await unreadable.evaluate(`[...(kestranPage.notices || []), document.getElementById('notice').textContent].join(' / ')`);
  t.keep('saves-2-unreadable.png', await unreadable.screenshot());
  t.check(notice.includes('読み込めません'), `the page says the saves could not be read: ${notice}`);
  if (await unreadable.evaluate(`kestranPage.messages.length > 0`)) await unreadable.press('Enter');
  await unreadable.waitFor(`kestranPage.scene === 'Logo' || kestranPage.scene === 'Title'`, 30000, 'the game to play on');
  t.check(same(await storedFile(reader, '/save/sys'), before.sys) && same(await storedFile(reader, '/save/clear'), before.clear),
    'a failed read left the stored save/sys and save/clear byte for byte');
  await unreadable.close();

  // Without Web Locks: two tabs started together.
  // The tabs count their IndexedDB transactions still open, so the one frozen below is
  // frozen between two renewals: a tab frozen inside a transaction holds the database's lock
  // until it wakes, and every other tab's transaction waits behind it.
  const noWebLocks = `delete Navigator.prototype.locks;
    (() => {
      const transaction = IDBDatabase.prototype.transaction;
      window.kestranTest = { open: 0, lastDone: 0 };
      IDBDatabase.prototype.transaction = function () {
        const made = transaction.apply(this, arguments);
        kestranTest.open++;
        const done = () => { kestranTest.open--; kestranTest.lastDone = performance.now(); };
        made.addEventListener('complete', done);
        made.addEventListener('abort', done);
        return made;
      };
    })();`;
  const left = await open(server.url, noWebLocks), right = await open(server.url, noWebLocks);
  t.check(await left.evaluate(`navigator.locks === undefined`), 'the tabs have no Web Locks');
  await Promise.all([left.clickOn('#start-button'), right.clickOn('#start-button')]);
  const lockOf = async (page) => {
    await page.waitFor(`kestranPage.saves && kestranPage.saves.lock`, 30000, 'the lock');
    return page.evaluate(`kestranPage.saves.lock`);
  };
  const locks = [await lockOf(left), await lockOf(right)];
  t.check(locks.sort().join() === 'elsewhere,held', `without Web Locks, of two tabs started together one plays and one is turned away (${locks})`);
  const outcomes = [await left.evaluate(`kestranPage.saves.lock !== 'held'`), await right.evaluate(`kestranPage.saves.lock !== 'held'`)];
  const [player, other] = outcomes[0] ? [right, left] : [left, right];
  await other.close();

  // The playing tab is frozen in the background: a new tab takes over, and the frozen one
  // stops as it wakes.
  const noFreezing = browser.cannot('freeze');
  if (noFreezing) {
    t.skip('a tab frozen in the background is taken over', noFreezing);
    return;
  }
  await player.waitFor(`kestranTest.open === 0 && performance.now() - kestranTest.lastDone < 100`, 10000, 'a renewal to end');
  await player.send('Page.setWebLifecycleState', { state: 'frozen' });
  const newcomer = await open(server.url, noWebLocks);
  await start(newcomer);
  t.check(await lockOf(newcomer) === 'held', 'a new tab takes over from a frozen one');
  await player.send('Page.setWebLifecycleState', { state: 'active' });
  await player.waitFor(`kestranPage.state === 'ended'`, 10000, 'the woken tab to stop').catch(() => {});
  const woken = await player.evaluate(`kestranPage.state + ': ' + document.getElementById('ended-text').textContent`);
  t.check(woken.startsWith('ended'), `the frozen tab stops when it wakes (${woken})`);
  t.check(await newcomer.evaluate(`kestranPage.state === 'running'`), 'the new tab plays on');
});
