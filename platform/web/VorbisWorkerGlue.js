// Inside a music worker: each message is one whole stream, each answer its samples (moved,
// not copied) or the outcome that says why there are none. The worker says { ready } once it
// can decode, and { failed } when it cannot go on (its module did not load, it ran out of
// memory): the page then hands its jobs back to the game.
(function () {
  const waiting = [];
  let ready = false, failed = false;
  // The warm-up waits for the page's word that the game is loaded (it would take the cores
  // the page's own loading needs), and is left out when a job comes first.
  let loaded = false, warmWanted = false, warming = false;

  function fail(what) {
    if (failed) return;
    failed = true;
    postMessage({ failed: String(what && what.message || what || 'the decoder stopped') });
  }
  Module["onAbort"] = fail;
  self.addEventListener("error", function (event) { fail(event.message); });
  self.addEventListener("unhandledrejection", function (event) { fail(event.reason); });

  // The answer for one stream: { outcome } and, decoded (2), its samples, channels and rate.
  function decodeStream(stream) {
    const input = _malloc(stream.length || 1);
    const answer = _malloc(16);
    let reply = { outcome: 1 };
    try {
      if (input && answer) {
        HEAPU8.set(stream, input);
        const outcome = _DecodeForPage(input, stream.length, answer);
        reply = { outcome: outcome };
        if (outcome == 2) {
          const block = HEAP32[answer >> 2], bytes = HEAP32[(answer >> 2) + 1];
          reply.channels = HEAP32[(answer >> 2) + 2];
          reply.rate = HEAP32[(answer >> 2) + 3];
          try {
            reply.samples = HEAPU8.slice(block, block + bytes);
          } finally {
            _free(block);
          }
        }
      }
    } finally {
      _free(input);
      _free(answer);
    }
    return reply;
  }
  function decode(stream) {
    if (failed) return;
    let reply;
    try {
      reply = decodeStream(stream);
    } catch (error) {
      fail(error);
      return;
    }
    postMessage(reply, reply.samples ? [reply.samples.buffer] : []);
  }
  // A new worker's code starts out compiled for a quick start, not for speed; a short piece
  // of music decoded while the page loads gets the decoder's busy parts compiled for speed
  // before the game's first job. The worker is ready either way: this only saves time.
  async function warmUp() {
    try {
      const response = await fetch(new URL("music-warmup.ogg", self.location.href));
      if (response.ok) decodeStream(new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      // Only slower: the jobs are decoded all the same.
    }
  }
  function becomeReady() {
    ready = true;
    postMessage({ ready: true });
    waiting.splice(0).forEach(decode);
  }
  function start() {
    if (!loaded || warming || ready) return;
    if (waiting.length || !warmWanted) {
      if (waiting.length) becomeReady();
      return;
    }
    warming = true;
    warmUp().then(becomeReady);
  }
  Module["onRuntimeInitialized"] = function () {
    loaded = true;
    start();
  };
  self.onmessage = function (event) {
    if (event.data.warm) {
      warmWanted = true;
      start();
    } else if (ready) {
      decode(event.data.stream);
    } else {
      waiting.push(event.data.stream);
      start();
    }
  };
})();
