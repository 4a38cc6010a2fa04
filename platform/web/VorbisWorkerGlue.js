// Inside a music worker: each message is one whole stream, each answer its samples (moved,
// not copied) or the outcome that says why there are none.
(function () {
  const waiting = [];
  let ready = false;
  // The answer for one stream: { outcome } and, decoded (2), its samples, channels and rate.
  function decodeStream(stream) {
    const input = _malloc(stream.length || 1);
    const answer = _malloc(16);
    let reply = { outcome: 1 };
    if (input && answer) {
      HEAPU8.set(stream, input);
      const outcome = _DecodeForPage(input, stream.length, answer);
      reply = { outcome: outcome };
      if (outcome == 2) {
        const block = HEAP32[answer >> 2], bytes = HEAP32[(answer >> 2) + 1];
        reply.channels = HEAP32[(answer >> 2) + 2];
        reply.rate = HEAP32[(answer >> 2) + 3];
        reply.samples = HEAPU8.slice(block, block + bytes);
        _free(block);
      }
    }
    _free(input);
    _free(answer);
    return reply;
  }
  function decode(stream) {
    const reply = decodeStream(stream);
    postMessage(reply, reply.samples ? [reply.samples.buffer] : []);
  }
  // A new worker's code starts out compiled for a quick start, not for speed; a short piece
  // of music decoded while the page loads gets the decoder's busy parts compiled for speed
  // before the game's first job. The worker is ready either way.
  async function warmUp() {
    try {
      const response = await fetch(new URL("music-warmup.ogg", self.location.href));
      if (response.ok) decodeStream(new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      // Only slower: the jobs are decoded all the same.
    }
  }
  Module["onRuntimeInitialized"] = function () {
    warmUp().then(function () {
      ready = true;
      waiting.splice(0).forEach(decode);
    });
  };
  self.onmessage = function (event) {
    if (ready) decode(event.data.stream); else waiting.push(event.data.stream);
  };
})();
