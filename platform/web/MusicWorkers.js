// The page's music decoders: a few workers, each running the small decoding module
// (kestran-vorbis-worker.js, from VorbisWorker.cpp), so that music is decoded on the
// machine's other cores while the game goes on. They are started with the page, so that
// fetching and compiling their module is done before the game asks. Each job goes at once to
// the worker with the fewest in hand, which decodes its jobs one after another without waiting
// for the page; once every job asked for is answered the workers end, giving their memory back.
Module["musicWorkers"] = (function () {
  const REFUSED = 0, BROKEN = 1, DECODED = 2;
  // A worker a core: the game's own thread mostly waits while they work (the window's start
  // timer), and four pieces of music are not worth more than four.
  const cores = (typeof navigator != "undefined" && navigator.hardwareConcurrency) || 2;
  const most = Math.max(1, Math.min(4, cores));
  const jobs = new Map();
  let pool = [];
  let nextJob = 1;

  // The game's own script, which this runs while it loads (before Emscripten's own paths are
  // set): the workers' module lies beside it, and the build's figures for the pieces of music
  // the game asks for first, the loading scene's four, come with it.
  const gameScript = typeof document != "undefined" ? document.currentScript : null;
  const script = new URL("kestran-vorbis-worker.js", (gameScript && gameScript.src) || location.href);
  const FIRST_PIECES = 4;
  const figure = function (name) { return (gameScript && Number(gameScript.getAttribute(name))) || 0; };
  // The longest piece's samples: each worker maps that much of its memory while the page loads.
  const largest = figure("data-music-largest");
  // The streams go to the workers in buffers made (and written through) while the page loads,
  // one for each of those pieces, each the size of the longest stream.
  const streamBuffers = [];
  for (let i = 0, size = figure("data-music-stream"); size > 0 && i < FIRST_PIECES; ++i)
    streamBuffers.push(new Uint8Array(size).fill(0));

  function hire() {
    const worker = new Worker(script);
    worker.jobs = [];
    worker.onmessage = function (event) {
      land(worker.jobs.shift(), event.data);
      if (nextJob > 1 && pool.every(function (w) { return !w.jobs.length; })) {
        pool.forEach(function (w) { w.terminate(); });
        pool = [];
      }
    };
    worker.onerror = function (event) {
      event.preventDefault();
      console.warn("music decoder: " + (event.message || "the worker failed"));
      worker.terminate();
      pool = pool.filter(function (w) { return w !== worker; });
      worker.jobs.splice(0).forEach(function (job) { job.resolve({ outcome: BROKEN }); });
    };
    // Those pieces are shared among the workers.
    if (largest > 0) worker.postMessage({ room: largest, answers: Math.ceil(FIRST_PIECES / most) });
    pool.push(worker);
    return worker;
  }

  // The samples go where the job's owner wants them (place returns where, or 0 when there is
  // no room), unless the owner has gone meanwhile.
  function land(job, answer) {
    if (!job) return;
    if (answer.outcome == DECODED && !job.dropped) {
      const block = job.place(answer.samples);
      job.resolve(block ? { outcome: DECODED, block: block, bytes: answer.samples.length, channels: answer.channels,
                            rate: answer.rate } : { outcome: REFUSED });
    } else {
      job.resolve(answer.outcome == DECODED ? { outcome: REFUSED } : { outcome: answer.outcome });
    }
  }

  function send(job) {
    let worker = pool.reduce(function (best, w) { return best && best.jobs.length <= w.jobs.length ? best : w; }, null);
    try {
      if (!worker || (worker.jobs.length && pool.length < most)) worker = hire();
    } catch (error) {
      console.warn("music decoder: " + error);
      job.resolve({ outcome: BROKEN });
      return;
    }
    worker.jobs.push(job);
    const stream = job.stream;
    job.stream = null;
    worker.postMessage({ stream: stream }, [stream.buffer]);
  }

  if (typeof Worker == "function") {
    try {
      while (pool.length < most) hire();
    } catch (error) {
      console.warn("music decoder: " + error);
    }
  }

  return {
    // A buffer to fill with a stream of `size` bytes for start: made in advance when one fits.
    streamBuffer: function (size) {
      const i = streamBuffers.findIndex(function (b) { return b.length >= size; });
      return i >= 0 ? streamBuffers.splice(i, 1)[0].subarray(0, size) : new Uint8Array(size);
    },
    // Hands a whole Ogg Vorbis stream (a Uint8Array over a buffer of its own, which moves to a
    // worker) over; place(samples) puts the decoded samples where they are wanted and says where.
    start: function (stream, place) {
      const job = { id: nextJob++, stream: stream, place: place };
      job.answer = new Promise(function (resolve) { job.resolve = resolve; });
      jobs.set(job.id, job);
      send(job);
      return job.id;
    },
    // The answer: { outcome } and, with outcome 2 (decoded), where place put the samples and
    // their bytes, channels and rate.
    finish: function (id) {
      const job = jobs.get(id);
      jobs.delete(id);
      return job ? job.answer : Promise.resolve({ outcome: REFUSED });
    },
    // A job nobody will finish: a block already placed goes to release.
    drop: function (id, release) {
      const job = jobs.get(id);
      jobs.delete(id);
      if (!job) return;
      job.dropped = true;
      job.answer.then(function (answer) { if (answer.block) release(answer.block); });
    },
  };
})();
