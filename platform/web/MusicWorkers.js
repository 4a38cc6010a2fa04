// The page's music decoders: a few workers, each running the small decoding module
// (kestran-vorbis-worker.js, from VorbisWorker.cpp), so that music is decoded on the
// machine's other cores while the game goes on. They are started with the page, so that
// fetching and compiling their module is done before the game asks; jobs wait in turn for a
// free worker; once every job asked for is answered the workers end, giving their memory back.
Module["musicWorkers"] = (function () {
  const REFUSED = 0, BROKEN = 1, DECODED = 2;
  // One core stays the game's own: on a two-core machine a second worker slowed the game's
  // start more than it sped the decoding.
  const cores = (typeof navigator != "undefined" && navigator.hardwareConcurrency) || 2;
  const most = Math.max(1, Math.min(4, cores - 1));
  const jobs = new Map();
  const waiting = [];
  const idle = [];
  let busy = 0;
  let nextJob = 1;

  // Beside the game's own script (this runs while that script loads, before Emscripten's own
  // paths are set).
  const script = new URL("kestran-vorbis-worker.js",
                         (typeof document != "undefined" && document.currentScript && document.currentScript.src) || location.href);

  function hire() {
    const worker = new Worker(script);
    worker.onmessage = function (event) {
      const job = worker.job;
      worker.job = null;
      --busy;
      if (job) land(job, event.data);
      idle.push(worker);
      pump();
    };
    worker.onerror = function (event) {
      event.preventDefault();
      console.warn("music decoder: " + (event.message || "the worker failed"));
      const job = worker.job;
      worker.job = null;
      worker.terminate();
      const at = idle.indexOf(worker);
      if (at >= 0) idle.splice(at, 1);
      if (job) {
        --busy;
        job.resolve({ outcome: BROKEN });
      }
      pump();
    };
    return worker;
  }

  // The samples go where the job's owner wants them (place returns where, or 0 when there is
  // no room), unless the owner has gone meanwhile.
  function land(job, answer) {
    if (answer.outcome == DECODED && !job.dropped) {
      const block = job.place(answer.samples);
      job.resolve(block ? { outcome: DECODED, block: block, bytes: answer.samples.length, channels: answer.channels,
                            rate: answer.rate } : { outcome: REFUSED });
    } else {
      job.resolve(answer.outcome == DECODED ? { outcome: REFUSED } : { outcome: answer.outcome });
    }
  }

  function pump() {
    while (waiting.length && busy < most) {
      const job = waiting.shift();
      if (job.dropped) continue;
      let worker = idle.pop();
      try {
        if (!worker) worker = hire();
      } catch (error) {
        console.warn("music decoder: " + error);
        job.resolve({ outcome: BROKEN });
        continue;
      }
      worker.job = job;
      ++busy;
      const stream = job.stream;
      job.stream = null;
      worker.postMessage({ stream: stream }, [stream.buffer]);
    }
    if (nextJob > 1 && !waiting.length && !busy) idle.splice(0).forEach(function (worker) { worker.terminate(); });
  }

  if (typeof Worker == "function") {
    try {
      while (idle.length < most) idle.push(hire());
    } catch (error) {
      console.warn("music decoder: " + error);
    }
  }

  return {
    // Hands a whole Ogg Vorbis stream (a Uint8Array of its own, which moves to a worker) over;
    // place(samples) puts the decoded samples where they are wanted and says where.
    start: function (stream, place) {
      const job = { id: nextJob++, stream: stream, place: place };
      job.answer = new Promise(function (resolve) { job.resolve = resolve; });
      jobs.set(job.id, job);
      waiting.push(job);
      pump();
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
