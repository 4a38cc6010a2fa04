// What a tab does alike in every engine, built on the few things each engine's driver does its
// own way (evaluate, click, touch): waiting in real time for the page, and clicking or tapping
// an element where it is on the page.
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// An engine that cannot run on this machine (not installed, no display for it): the tests
// skip it and say why, rather than fail.
export class EngineUnavailable extends Error {}

// A thing one engine's driver cannot do; the test skips that part for that engine, saying why.
export class Unsupported extends Error {}

export class PageCommon {
  constructor() {
    this.console = [];  // what the page printed, and the exceptions it threw
  }

  // Waits until the expression is true in the page; returns the milliseconds taken.
  async waitFor(expression, timeoutMs = 30000, what = expression) {
    const start = Date.now();
    for (;;) {
      if (await this.evaluate(`Boolean(${expression})`)) return Date.now() - start;
      if (Date.now() - start > timeoutMs) throw new Error(`waited ${timeoutMs} ms for ${what}`);
      await sleep(50);
    }
  }

  // Waits until a console line matches; returns it.
  async waitForConsole(pattern, timeoutMs = 30000) {
    const start = Date.now();
    for (;;) {
      const line = this.console.find((l) => pattern.test(l));
      if (line) return line;
      if (Date.now() - start > timeoutMs) throw new Error(`no console line like ${pattern} within ${timeoutMs} ms`);
      await sleep(50);
    }
  }

  // The middle of the element a selector finds, in CSS pixels of the viewport.
  centreOf(selector) {
    return this.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
  }

  async clickOn(selector) {
    const { x, y } = await this.centreOf(selector);
    await this.click(x, y);
  }

  // Taps the middle of the element a selector finds with one finger.
  async tapOn(selector, holdMs = 80) {
    const point = await this.centreOf(selector);
    await this.touch('touchStart', [{ ...point, id: 9 }]);
    await sleep(holdMs);
    await this.touch('touchEnd', []);
  }

  // Whether the driver's fingers reach the page as touch events: one tap in a corner of the
  // page now shown (the blank page a browser starts with).
  async touchReachesPage() {
    await this.evaluate(`window.touchSeen = false;
      addEventListener('touchstart', () => { touchSeen = true; }, { once: true, capture: true })`);
    await this.touch('touchStart', [{ x: 2, y: 2, id: 0 }]);
    await this.touch('touchEnd', []);
    return this.evaluate('window.touchSeen');
  }

  // Presses and releases a key, by its name in KeyboardEvent.key ("Enter", "ArrowUp", "z").
  async press(key, { holdMs = 60 } = {}) {
    await this.keyDown(key);
    await sleep(holdMs);
    await this.keyUp(key);
  }
}
