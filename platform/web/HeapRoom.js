// Room in the game's memory, made while the page waits for the click. The loading scene's
// music comes back from the decoding workers as some forty megabytes of samples, each piece
// copied into memory the game has never written; the system maps such memory page by page
// at the first write, which on a slow machine held the page for a quarter of a second just
// as the game started. So once the runtime is ready, that much is taken, written through in
// small steps between the page's other work, and given back: the allocator hands the same,
// already mapped, memory out again when the music lands. A click before it is done gives it
// back at once (Module.releaseHeapRoom, called by the page as the game's main is called).
//
// How much comes with the game's script: <script src="KESTRAN_640_480.js" data-heap-room="N">
// (the build's figure: the loading scene's samples and a margin); none when it is missing.
(function () {
  const script = typeof document != "undefined" ? document.currentScript : null;
  const room = script ? Number(script.getAttribute("data-heap-room")) || 0 : 0;
  const STEP = 2 << 20;  // written per turn of the page's loop: a few milliseconds
  let block = 0, released = false;

  // Gives the room back to the allocator, made or not: the game starts now and needs it
  // (what was written through already is as good as mapped).
  Module["releaseHeapRoom"] = function () {
    released = true;
    if (block) _free(block);
    block = 0;
  };

  function makeRoom() {
    if (released) return;
    block = _malloc(room);
    let done = 0;
    (function step() {
      if (!block) return;
      // Through the current view: the heap may have grown meanwhile.
      HEAPU8.fill(0, block + done, block + Math.min(room, done + STEP));
      done += STEP;
      if (done < room) setTimeout(step, 0);
      else Module["releaseHeapRoom"]();
    })();
  }
  if (room > 0) Module["postRun"] = [].concat(Module["postRun"] || [], function () { setTimeout(makeRoom, 0); });
})();
