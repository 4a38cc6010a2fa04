#include <cstdlib>

// Tests never need a screen or a sound card: SDL's dummy drivers unless a test or the caller
// chose others (the recorded-output sound test switches to the disk driver itself).
namespace {
const bool kDummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
