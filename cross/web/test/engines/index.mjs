// The browser engines the page is tested in, each driven by its own file here: Chromium over
// the DevTools protocol, Firefox over WebDriver BiDi, WebKitGTK over classic WebDriver. Every
// driver's Browser has launch(options), name, firstPage(), newPage(), close() and
// cannot(feature), which gives the reason when the driver cannot do 'touch' (fingers on a
// touch screen), 'freeze' (a tab frozen in the background) or 'network-off' (a tab without
// network); every Page has the calls of PageCommon (common.mjs) and goto, reload, evaluate,
// click, keyDown, keyUp, bringToFront, touchScreen, touch, screenshot and close.
export const ENGINES = ['chromium', 'firefox', 'webkit'];

export async function launch(engine, options) {
  if (!ENGINES.includes(engine)) throw new Error(`no engine ${engine}: one of ${ENGINES.join(', ')}`);
  const { Browser } = await import(`./${engine}.mjs`);
  return Browser.launch(options);
}
