// Input as WebDriver describes it (the "actions" both WebDriver BiDi and classic WebDriver
// take): keys by the code points WebDriver gives them, a mouse, and fingers on a touch screen.

import { PageCommon } from './common.mjs';

// KeyboardEvent.key names to WebDriver's key values; a printable key is its own character.
const KEYS = {
  Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Shift: '\uE008', F1: '\uE031',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

export function keyAction(type, key) {
  const value = KEYS[key] || (key.length === 1 ? key : null);
  if (!value) throw new Error(`no WebDriver key for ${key}`);
  return [{ type: 'key', id: 'keyboard', actions: [{ type, value }] }];
}

// The pointer moves there first, as a hand on a mouse would (SDL places a click where the
// last move left the pointer). WebDriver wants whole pixels.
export function clickActions(x, y) {
  return [{
    type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
    actions: [
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
      { type: 'pointerDown', button: 0 },
      { type: 'pointerUp', button: 0 },
    ],
  }];
}

// Fingers as the tests name them (touchStart/touchMove/touchEnd with the points still down,
// each {x, y, id}) turned into one touch pointer per finger: a finger newly in the list goes
// down where it is, one that left it comes up, one that moved moves. One call's fingers act
// in the same ticks.
export class Fingers {
  constructor() {
    this.down = new Map();  // id -> {x, y}
  }

  actionsFor(points) {
    const sources = [];
    const now = new Map(points.map((p) => [p.id ?? 0, { x: Math.round(p.x), y: Math.round(p.y) }]));
    for (const [id, at] of now) {
      const was = this.down.get(id);
      const source = { type: 'pointer', id: `finger${id}`, parameters: { pointerType: 'touch' }, actions: [] };
      if (!was) source.actions.push({ type: 'pointerMove', x: at.x, y: at.y, origin: 'viewport' }, { type: 'pointerDown', button: 0 });
      else if (was.x !== at.x || was.y !== at.y) source.actions.push({ type: 'pointerMove', x: at.x, y: at.y, origin: 'viewport' });
      if (source.actions.length) sources.push(source);
    }
    for (const id of this.down.keys())
      if (!now.has(id)) sources.push({ type: 'pointer', id: `finger${id}`, parameters: { pointerType: 'touch' }, actions: [{ type: 'pointerUp', button: 0 }] });
    this.down = now;
    // Every source has as many ticks as the longest; the others wait.
    const ticks = Math.max(0, ...sources.map((s) => s.actions.length));
    for (const s of sources) while (s.actions.length < ticks) s.actions.push({ type: 'pause' });
    return sources;
  }
}

// A tab driven by WebDriver actions: the engine's page says how it performs them.
export class WebDriverPage extends PageCommon {
  constructor() {
    super();
    this.fingers = new Fingers();
  }

  click(x, y) {
    return this.perform(clickActions(x, y));
  }

  keyDown(key) {
    return this.perform(keyAction('keyDown', key));
  }

  keyUp(key) {
    return this.perform(keyAction('keyUp', key));
  }

  touch(type, points) {
    return this.perform(this.fingers.actionsFor(points));
  }
}
