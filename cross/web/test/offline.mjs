// Offline: a first visit keeps the build's files once the game has loaded; with the network
// gone (and the server stopped), the page loads again and the game reaches the title. Also
// from a server that sends the compressed code marked gzip-encoded (the browser unpacks it
// before the offline copy sees it), and with two deployments on one origin, each keeping its
// own copy.
//
//   node --experimental-websocket offline.mjs [--engine chromium|firefox|webkit] SITE_FOLDER
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';
import { Checks, runPageTest, testArguments } from './checks.mjs';

const { engine, args: [site] } = testArguments();
const t = new Checks();

// Two deployments of different builds under one origin: /a/ and /b/ (b's build named anew).
const origin = mkdtempSync(join(tmpdir(), 'kestran-origin-'));
process.on('exit', () => rmSync(origin, { recursive: true, force: true }));
cpSync(site, join(origin, 'a'), { recursive: true, dereference: true });
cpSync(site, join(origin, 'b'), { recursive: true, dereference: true });
const worker = join(origin, 'b', 'service-worker.js');
writeFileSync(worker, readFileSync(worker, 'utf8').replace(/version: "([0-9a-f]+)"/, (_, v) => `version: "${v.slice(0, -4)}b0b0"`));

// The first visit: the game started, the offline copy kept and in charge of the page.
async function firstVisit(page, url) {
  await page.goto(url);
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
  await page.clickOn('#start-button');
  await page.waitFor(`kestranPage.scene === 'Logo'`, 60000, 'the logo');
  return page.waitFor(`navigator.serviceWorker.controller !== null`, 60000, 'the offline copy').then(() => true, () => false);
}
// The tab without network, where the driver can take it away; the servers are stopped before
// every visit that counts as offline, so nothing but the offline copy can answer anyway.
let cutsNetwork = false;
const offline = (page, on) => cutsNetwork && page.setOffline(on);

await runPageTest(t, engine, site, { width: 1024, height: 768 }, async (browser, server) => {
  cutsNetwork = !browser.cannot('network-off');
  const page = await browser.firstPage();
  await page.goto(server.url);
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load');
  const manifest = await page.evaluate(`fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json())`);
  t.check(manifest.name === 'KESTRAN' && manifest.display === 'standalone' && manifest.orientation === 'landscape' &&
    manifest.icons.length > 0, 'the page names a manifest: the name, icons, standalone, landscape');
  // The page asks for the offline copy once the game has loaded, not beside its start.
  t.check(await page.evaluate(`navigator.serviceWorker.getRegistrations().then((r) => r.length === 0)`),
    'no offline copy is fetched before the game is started');
  await page.clickOn('#start-button');
  await page.waitFor(`kestranPage.scene === 'Logo'`, 60000, 'the logo');
  // The worker kept the files and took the page.
  await page.waitFor(`navigator.serviceWorker.controller !== null`, 60000, 'the offline copy');

  // The server stops, so nothing but the offline copy can answer for the page's address; the
  // tab loses its network too where the driver can take it away.
  await server.close();
  await offline(page, true);
  await page.goto(server.url);
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load offline');
  await page.clickOn('#start-button');
  await page.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title offline');
  t.check(await page.evaluate(`kestranPage.scene === 'Title' && navigator.serviceWorker.controller !== null`),
    'with no network the page loads again and the game reaches the title');
  await offline(page, false);
  await page.close();

  // A server that marks the .gz files as gzip-encoded: the copy still installs and serves.
  const encoding = await serve(site, { gzipEncoded: true });
  const second = await browser.newPage();
  const kept = await firstVisit(second, encoding.url);
  await encoding.close();
  let offlineTitle = false;
  if (kept) {
    await offline(second, true);
    await second.goto(encoding.url);
    await second.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load offline');
    await second.clickOn('#start-button');
    offlineTitle = await second.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title offline').then(() => true, () => false);
    await offline(second, false);
  }
  t.check(kept && offlineTitle, `from a server that sends the code gzip-encoded the offline copy installs and plays (kept ${kept}, title ${offlineTitle})`);
  await second.close();

  // Two deployments on one origin, one after the other in one tab.
  const both = await serve(origin);
  const third = await browser.newPage();
  const keptA = await firstVisit(third, both.url + 'a/');
  const keptB = await firstVisit(third, both.url + 'b/');
  await third.goto(both.url + 'a/icon.png');
  const caches = await third.evaluate(`caches.keys().then((names) => Promise.all(names.map(async (name) =>
    name + ' ' + Boolean(await (await caches.open(name)).match(new URL('KESTRAN_640_480.data', name.split(' ')[1] || location.href))))))`);
  const holding = (scope) => caches.some((c) => c.includes(both.url + scope) && c.endsWith(' true'));
  t.check(keptA && keptB && holding('a/') && holding('b/'),
    `two deployments on one origin each keep their own offline copy (${caches.map((c) => c.replace(both.url, '/')).join('; ')})`);
  await both.close();
});
