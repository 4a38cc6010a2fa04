// The game's waits in the page: the game hands the thread back to the browser until a time
// (performance.now()'s milliseconds), or, for a wait on input, until a key, pointer or focus
// event arrives first. A browser timer alone wakes late: by a millisecond or more, and by
// steps of 4 ms once timers chain (each wait starts inside the last one's callback), and the
// game's next tick counts from the late one. So a timer covers a wait that must end on time
// only up to a moment before it, and messages, which no browser holds back, cover the rest;
// a wait that need not (a look for a gamepad's buttons) is the timer alone.
Module['waitUntil'] = (function () {
  const kTimerSlack = 2;  // ms before the time at which the timer hands over to messages
  const kShortest = 6;    // ms: a shorter timer may be held back to 4 ms, so messages do it
  const kInputEvents = ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'wheel', 'touchstart',
    'touchmove', 'touchend', 'touchcancel', 'focus', 'blur', 'resize', 'fullscreenchange', 'visibilitychange'];
  const channel = new MessageChannel();
  let current = null;     // the one wait in progress: the game has one thread
  let timer = 0;          // the timer that brings the next look at the time, if any
  let scheduled = false;  // a timer or a message will look at the time: one at a time

  function schedule(delay) {
    scheduled = true;
    if (delay > 0) timer = setTimeout(() => { timer = 0; step(); }, delay);
    else channel.port2.postMessage(0);
  }
  function cancelTimer() {
    if (!timer) return;
    clearTimeout(timer);
    timer = 0;
    scheduled = false;  // a message on its way cannot be taken back: it finds nothing to do
  }
  function step() {
    scheduled = false;
    if (!current) return;
    const left = current.due - performance.now();
    if (left <= 0) finish();
    else if (!current.precise) schedule(Math.max(left, 1));
    else schedule(left > kShortest ? left - kTimerSlack : 0);
  }
  channel.port1.onmessage = step;

  function finish() {
    const wait = current;
    current = null;
    cancelTimer();
    if (wait.onInput) for (const type of kInputEvents) window.removeEventListener(type, wait.onInput, true);
    wait.resolve();
  }

  return function (due, wakeOnInput, precise = true) {
    return new Promise(function (resolve) {
      const wait = current = { due, resolve, precise, onInput: null };
      if (wakeOnInput) {
        // Ends the wait after the event has reached SDL's own handlers: the message is a task
        // of its own, after this event's.
        wait.onInput = function () {
          wait.due = 0;
          cancelTimer();
          if (!scheduled) schedule(0);
        };
        for (const type of kInputEvents) window.addEventListener(type, wait.onInput, true);
      }
      if (!scheduled) step();
    });
  };
})();
