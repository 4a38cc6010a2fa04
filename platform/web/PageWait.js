// The game's waits in the page: the game hands the thread back to the browser until a time
// (performance.now()'s milliseconds), or, for a wait on input, until a key, pointer or focus
// event arrives first. A browser timer alone wakes late: by a millisecond or more, and by
// steps of 4 ms once timers chain (each wait starts inside the last one's callback), and the
// game's next tick counts from the late one. So a timer covers the wait only up to a few
// milliseconds before the time, and messages, which no browser holds back, cover the rest.
Module['waitUntil'] = (function () {
  const kTimerSlack = 4;  // ms before the time at which the timer hands over to messages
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
    else schedule(left > kTimerSlack * 2 ? left - kTimerSlack : 0);
  }
  channel.port1.onmessage = step;

  function finish() {
    const wait = current;
    current = null;
    cancelTimer();
    if (wait.onInput) for (const type of kInputEvents) window.removeEventListener(type, wait.onInput, true);
    wait.resolve();
  }

  return function (due, wakeOnInput) {
    return new Promise(function (resolve) {
      const wait = current = { due, resolve, onInput: null };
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
