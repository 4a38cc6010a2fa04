// Saves kept through what browsers do to a page's storage:
//  - the browser closes the database connection: the next save opens it again and is stored;
//    a save that still cannot be stored is told to the player;
//  - after the first save the page says whether the browser keeps the saves for good;
//  - every save file exported as one file, and put back only whole: a damaged, foreign or
//    cut archive changes nothing, nor does one offered while a game runs, and newer saves are
//    replaced only when the player agrees;
//  - the browser keeps no site data: one message, and the game plays without saving;
//  - a page without Web Locks put into the back/forward cache still saves when it comes back;
//  - a start that waits (a database that never opens) says what it waits for;
//  - the replays the game kept: the newest attempt and the best offered to download, as stored.
//
//   node --experimental-websocket keeping.mjs [--engine chromium] SITE_FOLDER [SHOT_FOLDER]
import { sleep } from './engines/common.mjs';
import { Checks, needsChromium, openDisplaySettings, runPageTest, storedFile, storeFile, same, testArguments } from './checks.mjs';

const { engine, args: [site, shots] } = testArguments();
needsChromium(engine, "it needs scripts run before the page's own and the page's dialogs answered");
const t = new Checks(shots);
let server, browser;

async function open(url, beforeLoad) {
  const page = await browser.newPage();
  if (beforeLoad) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: beforeLoad });
  await page.goto(url);
  if (url === server.url) await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
  return page;
}
async function startToTitle(page) {
  await page.send('Page.bringToFront');
  await page.clickOn('#start-button');
  await page.waitFor(`kestranPage.scene === 'Title' || kestranPage.state === 'ended' || kestranPage.messages.length > 0`, 120000, 'the title');
}
const noticeText = (page) => page.evaluate(`document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent`);
const writes = (page) => page.evaluate(`kestranPage.events.filter((e) => e.event === 'write' && e.file === 'save/sys').length`);

// Whether the game saved (its write came back as done).
async function saveAgain(page, key) {
  const before = await writes(page);
  await page.press(key);
  const saved = await page.waitFor(`kestranPage.events.filter((e) => e.event === 'write' && e.file === 'save/sys').length > ${before}`,
    10000, 'the save').then(() => true, () => false);
  await sleep(300);
  return saved;
}

// Export, then put back: refused while a game runs, and whole or not at all.
async function exportAndImport(reader, player) {
  const shelf = await open(server.url);
  const exported = await shelf.evaluate(`Module.exportSaves()`);
  const archive = JSON.parse(exported);
  const sysEntry = archive.files.find((f) => f.path === '/save/sys');
  t.check(sysEntry && same(Array.from(Buffer.from(sysEntry.base64, 'base64')), await storedFile(reader, '/save/sys')),
    `the export holds every stored save file (${archive.files.map((f) => f.path).join(', ')})`);
  const importing = (page, text) => page.evaluate(`kestranPage.importSaves(${JSON.stringify(text)}).then(() => kestranPage.saveToolsResult)`);
  const running = await importing(shelf, exported);
  t.check(running.includes('ほかのタブで動いている'), `an archive is not put back while a game runs in another tab: ${running}`);
  await player.close();
  await shelf.waitFor(`navigator.locks.query().then((s) => s.held.length === 0)`, 10000, 'the lock to go');

  const stored = async () => ({ sys: await storedFile(reader, '/save/sys'), clear: await storedFile(reader, '/save/clear') });
  const before = await stored();
  const older = JSON.parse(exported);
  older.written = new Date(Date.now() - 86400000).toISOString();
  const changed = JSON.parse(exported);
  changed.files.find((f) => f.path === '/save/sys').crc32 ^= 1;
  const traversing = JSON.parse(exported);
  traversing.files.push({ ...sysEntry, path: '/save/../evil' });
  const cases = [
    ['that is cut off', exported.slice(0, exported.length / 2), '壊れている'],
    ['from elsewhere', JSON.stringify({ name: 'KESTRAN', files: [] }), '壊れている'],
    ['with a damaged file', JSON.stringify(changed), '壊れている'],
    ['with a path out of the save folder', JSON.stringify(traversing), '壊れている'],
    ['of a later format', JSON.stringify({ ...archive, 'kestran-saves': 2 }), '読めない形式'],
  ];
  for (const [what, text, says] of cases) {
    const message = await importing(shelf, text);
    const now = await stored();
    t.check(message.includes(says) && same(now.sys, before.sys) && (now.clear === before.clear || same(now.clear, before.clear)),
      `an archive ${what} is refused and changes nothing: ${message}`);
  }

  // Older than what is stored, and different: only with the player's agreement.
  const differing = JSON.parse(JSON.stringify(older));
  const sysBytes = Buffer.from(sysEntry.base64, 'base64');
  sysBytes[sysBytes.length - 1] ^= 1;
  const crcOf = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) { c ^= byte; for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1; }
    return (c ^ 0xffffffff) >>> 0;
  };
  Object.assign(differing.files.find((f) => f.path === '/save/sys'), { base64: sysBytes.toString('base64'), crc32: crcOf(sysBytes) });
  await shelf.send('Page.enable');
  const answer = (accept) => shelf.event('Page.javascriptDialogOpening', 10000).then(() => shelf.send('Page.handleJavaScriptDialog', { accept }));
  let asked = answer(false);
  const declined = await importing(shelf, JSON.stringify(differing));
  await asked;
  t.check(declined.includes('やめました') && same((await stored()).sys, before.sys), `older saves over newer ones only when the player agrees (declined: ${declined})`);
  asked = answer(true);
  const accepted = await importing(shelf, JSON.stringify(differing));
  await asked;
  t.check(accepted.includes('読み込みました') && same((await stored()).sys, Array.from(sysBytes)), `agreed, the archive's saves are put in place: ${accepted}`);
  // The whole folder is the archive's: a file it does not hold goes.
  await storeFile(reader, '/save/stray', [1, 2, 3]);
  asked = answer(true);
  const whole = await importing(shelf, exported);
  await asked;
  t.check(whole.includes('読み込みました') && (await storedFile(reader, '/save/stray')) === null && same((await stored()).sys, before.sys),
    'putting an archive back leaves the save folder as the archive holds it');
  await shelf.close();

}

await runPageTest(t, engine, site, { width: 1024, height: 768 }, async (b, sv) => {
  browser = b;
  server = sv;
  const reader = await open(server.url + 'icon.png');

  // Kept replays: none on a fresh profile, and the page says so; once stored, the newest attempt
  // by its number (not by the order stored) and the best, each downloaded byte for byte.
  const none = await open(server.url);
  await none.clickOn('#last-replay');
  await none.waitFor(`kestranPage.saveToolsResult`, 10000, 'the answer').catch(() => {});
  const noneSaid = await none.evaluate(`kestranPage.saveToolsResult || ''`);
  t.check(noneSaid.includes('リプレイがありません'), `with no replay kept, the page says there is none: ${noneSaid}`);
  await none.close();
  const replay = (n) => Array.from({ length: 300 }, (_, i) => (i * 7 + n) & 255);
  await storeFile(reader, '/save/replays/attempt-000012.kestran-replay', replay(12));
  await storeFile(reader, '/save/replays/attempt-000009.kestran-replay', replay(9));
  await storeFile(reader, '/save/replays/best-stage1.kestran-replay', replay(1));
  const offering = await open(server.url);
  for (const [which, name, bytes] of [['last', 'kestran-attempt-000012.kestran-replay', replay(12)],
    ['best', 'kestran-best-stage1.kestran-replay', replay(1)]]) {
    await offering.clickOn(`#${which}-replay`);
    await offering.waitFor(`kestranPage.downloaded && kestranPage.downloaded.name === '${name}'`, 10000, `the ${which} replay`)
      .catch(() => {});
    const got = await offering.evaluate(`kestranPage.downloaded`);
    t.check(got && got.name === name && same(got.bytes, bytes), `the ${which} replay downloads as stored: ${got && got.name}`);
  }
  await offering.close();

  // The connection closed under a running game.
  const player = await open(server.url);
  await startToTitle(player);
  await openDisplaySettings(player);
  await saveAgain(player, 'ArrowUp');
  const first = await storedFile(reader, '/save/sys');
  await player.evaluate(`Module.openSaveDatabase().then((db) => db.close())`);
  await saveAgain(player, 'ArrowUp');
  const second = await storedFile(reader, '/save/sys');
  const inMemory = await player.evaluate(`Array.from(FS.readFile('/save/sys'))`);
  t.check(first !== null && !same(first, second) && same(second, inMemory),
    'after the browser closed the database connection the next save is stored all the same');

  // Whether the browser keeps the saves, said after the first save.
  const kept = await player.evaluate(`navigator.storage.persisted()`);
  const told = await player.evaluate(`kestranPage.storagePersisted`);
  t.check(told === kept, `the page says whether the browser keeps the saves for good, as the browser says (${kept})`);

  // A save the browser will not take at all.
  await player.evaluate(`window.kestranTransaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function () { throw new DOMException('closed', 'InvalidStateError'); }`);
  await player.press('ArrowUp');
  await player.waitFor(`!document.getElementById('notice').hidden && document.getElementById('notice').textContent.includes('保存')`, 10000, 'the notice')
    .catch(() => {});
  const failed = await noticeText(player);
  t.keep('keeping-1-not-stored.png', await player.screenshot());
  t.check(failed.includes('保存できませんでした'), `a save that cannot be stored is told: ${failed}`);
  await player.evaluate(`IDBDatabase.prototype.transaction = kestranTransaction`);
  await player.press('Escape');

  const shelfCheck = await open(server.url);
  const canExport = await shelfCheck.evaluate(`typeof Module.exportSaves === 'function' && typeof kestranPage.importSaves === 'function'`);
  await shelfCheck.close();
  if (t.check(canExport, 'the page exports the saves and puts an archive back')) await exportAndImport(reader, player);
  else await player.close();

  // No site data: one message, and the game plays without saving.
  const blocked = await open(server.url, `IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    LockManager.prototype.request = function () { return Promise.reject(new DOMException('Access denied.', 'SecurityError')); };`);
  await startToTitle(blocked);
  const blockedNotice = await noticeText(blocked);
  const state = await blocked.evaluate(`kestranPage.state + ' ' + kestranPage.scene + ' ' + JSON.stringify(kestranPage.messages)`);
  t.keep('keeping-2-no-site-data.png', await blocked.screenshot());
  t.check(state === 'running Title []' && blockedNotice.includes('保存しない設定'),
    `without site data the game plays, with one message and no box (${state}): ${blockedNotice}`);
  await openDisplaySettings(blocked);
  await saveAgain(blocked, 'ArrowUp');
  t.check(await blocked.evaluate(`kestranPage.state === 'running' && kestranPage.messages.length === 0`), 'and its saves ask nothing of the player');
  await blocked.close();

  // Without Web Locks: hidden into the back/forward cache and shown again.
  const noWebLocks = `delete Navigator.prototype.locks;`;
  const returning = await open(server.url, noWebLocks);
  await startToTitle(returning);
  await returning.evaluate(`(() => {
    window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
    window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
  })()`);
  await sleep(500);
  await openDisplaySettings(returning);
  await saveAgain(returning, 'ArrowUp');
  await sleep(1500);
  const after = await returning.evaluate(`kestranPage.state + ' ' + JSON.stringify(Array.from(FS.readFile('/save/sys')))`);
  const storedAfter = await storedFile(reader, '/save/sys');
  t.check(after.startsWith('running') && same(JSON.parse(after.slice(after.indexOf(' ') + 1)), storedAfter),
    `a page back from the back/forward cache keeps its lease and its saves (${after.split(' ')[0]})`);
  await returning.close();

  // A database that never opens.
  const stalled = await open(server.url, `delete Navigator.prototype.locks;
    IDBFactory.prototype.open = function () { return { set onsuccess(f) {}, set onerror(f) {}, set onblocked(f) {}, set onupgradeneeded(f) {} }; };`);
  await stalled.send('Page.bringToFront');
  await stalled.clickOn('#start-button');
  await sleep(4500);
  const waiting = await noticeText(stalled);
  t.check(waiting.includes('お待ちください'), `a start that waits says what for: ${waiting}`);
  await stalled.close();
});
