// The page's music decoders: a few workers, each running the small decoding module
// (kestran-vorbis-worker.js, from VorbisWorker.cpp), so that music is decoded on the
// machine's other cores while the game goes on. Jobs wait in turn for a free worker; a
// worker with nothing left to do is ended, which gives its memory back.
Module["musicWorkers"] = (function () {
  const REFUSED = 0, BROKEN = 1, DECODED = 2;
  const most = Math.max(1, Math.min(4, (typeof navigator != "undefined" && navigator.hardwareConcurrency) || 2));
  const jobs = new Map();
  const waiting = [];
  const idle = [];
  let busy = 0;
  let nextJob = 1;

  function hire() {
    const worker = new Worker(locateFile("kestran-vorbis-worker.js"));
    worker.onmessage = function (event) {
      const job = worker.job;
      worker.job = null;
      --busy;
      if (job) land(job, event.data);
      if (waiting.length) idle.push(worker); else worker.terminate();
      pump();
    };
    worker.onerror = function (event) {
      event.preventDefault();
      console.warn("music decoder: " + (event.message || "the worker failed"));
      const job = worker.job;
      worker.job = null;
      --busy;
      worker.terminate();
      if (job) job.resolve({ outcome: BROKEN });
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
    if (!waiting.length) idle.splice(0).forEach(function (worker) { worker.terminate(); });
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
