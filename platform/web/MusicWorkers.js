// The page's music decoders: a few workers, each running the small decoding module
// (kestran-vorbis-worker.js, from VorbisWorker.cpp), so that music is decoded on the
// machine's other cores while the game goes on. They are started once the game has loaded,
// so that fetching and compiling their module is done before the player's click. Each job goes at once to
// the worker with the fewest in hand, which decodes its jobs one after another without waiting
// for the page; once every job asked for is answered the workers end, giving their memory back.
//
// A worker that fails (its module does not load, it runs out of memory) or goes silent hands
// its jobs back: the game decodes them itself, as it does where the browser has no workers.
//
// Memory before the click is sized by the machine: the page's stream buffers and the heap room
// (HeapRoom.js) only save time, so they are made ahead only where memory is ample, and the
// workers are counted by memory as well as by cores. The workers map nothing ahead: measured,
// a long piece's samples and answer buffers in each cost a hundred megabytes and more before
// the click for a few tens of milliseconds after it.
Module["pageMemoryPlan"] = (function () {
  const nav = typeof navigator != "undefined" ? navigator : {};
  const cores = nav.hardwareConcurrency || 2;
  // Gigabytes, rounded down by the browser and capped at 8; a browser that does not say
  // (Firefox, Safari) is taken for a phone's 4.
  const memory = nav.deviceMemory || 4;
  return {
    // A worker a core and one per 2 GB: the game's own thread mostly waits while they work
    // (the window's start timer), and four pieces of music are not worth more than four.
    workers: Math.max(1, Math.min(4, cores, Math.floor(memory / 2))),
    prepare: memory >= 8,
  };
})();
Module["musicWorkers"] = (function () {
  const REFUSED = 0, BROKEN = 1, DECODED = 2, HANDED_BACK = 3;
  // A worker holding jobs that says nothing for this long is taken for gone.
  const SILENT_MS = 15000;
  const plan = Module["pageMemoryPlan"];
  const most = plan.workers;
  const jobs = new Map();
  let pool = [];
  let nextJob = 1;
  let failing = typeof Worker != "function";  // once a worker fails, the game decodes the rest itself

  // The game's own script, which this runs while it loads (before Emscripten's own paths are
  // set): the workers' module lies beside it, and the build's figures for the pieces of music
  // the game asks for first, the loading scene's four, come with it.
  const gameScript = typeof document != "undefined" ? document.currentScript : null;
  const script = new URL("kestran-vorbis-worker.js", (gameScript && gameScript.src) || location.href);
  const FIRST_PIECES = 4;
  const figure = function (name) { return (gameScript && Number(gameScript.getAttribute(name))) || 0; };
  // The streams go to the workers in buffers made (and written through) while the page loads,
  // one for each of those pieces, each the size of the longest stream.
  let streamBuffers = [];
  // The workers started and warmed up, and the stream buffers made, once the game has loaded:
  // before, they would take the cores the page's own loading needs. A job asked for earlier
  // starts a worker itself.
  function prepare() {
    if (!failing) {
      try {
        while (pool.length < most) hire();
      } catch (error) {
        failing = true;
        console.warn("music decoder: " + error + "; the game decodes the music itself");
      }
    }
    for (let i = 0, size = plan.prepare ? figure("data-music-stream") : 0; size > 0 && i < FIRST_PIECES && nextJob == 1; ++i)
      streamBuffers.push(new Uint8Array(size).fill(0));
    pool.forEach(function (w) { w.postMessage({ warm: true }); });
  }
  Module["postRun"] = [].concat(Module["postRun"] || [], function () { setTimeout(prepare, 0); });

  // The worker's jobs go back to the game, and no job goes to a worker any more.
  function giveUp(worker, why) {
    console.warn("music decoder: " + why + "; the game decodes the music itself");
    failing = true;
    clearTimeout(worker.silence);
    worker.terminate();
    pool = pool.filter(function (w) { return w !== worker; });
    worker.jobs.splice(0).forEach(function (job) { job.resolve({ outcome: HANDED_BACK }); });
  }
  // A worker with jobs in hand must say something (ready, or an answer) every so often.
  function watch(worker) {
    clearTimeout(worker.silence);
    if (worker.jobs.length) worker.silence = setTimeout(function () { giveUp(worker, "a worker went silent"); }, SILENT_MS);
  }

  function hire() {
    const worker = new Worker(script);
    worker.jobs = [];
    worker.onmessage = function (event) {
      const message = event.data;
      if (message.failed) {
        giveUp(worker, message.failed);
        return;
      }
      if (!message.ready) land(worker.jobs.shift(), message);
      watch(worker);
      if (nextJob > 1 && pool.every(function (w) { return !w.jobs.length; })) {
        pool.forEach(function (w) { clearTimeout(w.silence); w.terminate(); });
        pool = [];
      }
    };
    worker.onerror = function (event) {
      event.preventDefault();
      giveUp(worker, event.message || "the worker failed");
    };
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
    if (failing) {
      job.resolve({ outcome: HANDED_BACK });
      return;
    }
    let worker = pool.reduce(function (best, w) { return best && best.jobs.length <= w.jobs.length ? best : w; }, null);
    try {
      if (!worker || (worker.jobs.length && pool.length < most)) worker = hire();
      worker.jobs.push(job);
      const stream = job.stream;
      job.stream = null;
      worker.postMessage({ stream: stream }, [stream.buffer]);
      if (worker.jobs.length == 1) watch(worker);
    } catch (error) {
      failing = true;
      console.warn("music decoder: " + error + "; the game decodes the music itself");
      if (worker) worker.jobs = worker.jobs.filter(function (j) { return j !== job; });
      job.resolve({ outcome: HANDED_BACK });
    }
  }


  return {
    // A buffer to fill with a stream of `size` bytes for start: made in advance when one fits.
    streamBuffer: function (size) {
      const i = streamBuffers.findIndex(function (b) { return b.length >= size; });
      const buffer = i >= 0 ? streamBuffers.splice(i, 1)[0].subarray(0, size) : new Uint8Array(size);
      // Made for the first pieces only: once they are out, what is left goes.
      if (nextJob >= FIRST_PIECES) streamBuffers = [];
      return buffer;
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
    // their bytes, channels and rate; outcome 3 hands the job back to be decoded by the game.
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
