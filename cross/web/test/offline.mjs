// Offline: a first visit keeps the build's files once the game has loaded; with the network
// gone (and the server stopped), the page loads again and the game reaches the title.
//
//   node --experimental-websocket offline.mjs SITE_FOLDER
import { Checks, runPageTest } from './checks.mjs';

const [site] = process.argv.slice(2);
const t = new Checks();

await runPageTest(t, site, { width: 1024, height: 768 }, async (browser, server) => {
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

  await server.close();
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.goto(server.url);
  await page.waitFor(`window.kestranPage && kestranPage.state === 'ready'`, 60000, 'the page to load offline');
  await page.clickOn('#start-button');
  await page.waitFor(`kestranPage.scene === 'Title'`, 120000, 'the title offline');
  t.check(await page.evaluate(`kestranPage.scene === 'Title' && navigator.serviceWorker.controller !== null`),
    'with no network the page loads again and the game reaches the title');
});
