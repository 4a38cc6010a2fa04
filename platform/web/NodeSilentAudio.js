// The headless runner under Node: Node has no Web Audio, and SDL's dummy driver (what the
// Linux runner plays through) needs a thread this build does not have. A silent stand-in for
// the Web Audio API lets SDL's web audio driver open instead: the sound bank loads and plays
// its slots exactly as on Linux, and nothing is ever heard or mixed.
(function () {
  function Node() {}
  Node.prototype.connect = function () {};
  Node.prototype.disconnect = function () {};
  function SilentAudioContext() {
    this.sampleRate = 44100;
    this.state = 'running';
    this.destination = new Node();
  }
  SilentAudioContext.prototype.createScriptProcessor = function () { return new Node(); };
  SilentAudioContext.prototype.resume = function () { return Promise.resolve(); };
  SilentAudioContext.prototype.suspend = function () { return Promise.resolve(); };
  SilentAudioContext.prototype.close = function () { return Promise.resolve(); };
  globalThis.AudioContext = SilentAudioContext;
  // SDL asks the navigator for a microphone, and hands the context to a helper that resumes
  // it on the page's first click or key.
  if (typeof navigator == 'undefined') globalThis.navigator = {};
  if (typeof document == 'undefined') {
    globalThis.document = { getElementById: function () { return null; }, addEventListener: function () {} };
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], function () { ENV['SDL_AUDIODRIVER'] = 'emscripten'; });
})();
