#include "platform/Sleep.h"

#include <emscripten.h>

namespace {

// The page counts the frames, which is how the game's frame rate is measured there.
EM_JS(void, CountFrame, (), {
  if (Module.framePresented) Module.framePresented();
});

}  // namespace

namespace platform {

// The page runs on the same thread as the game: a wait hands control back to the browser
// (Asyncify unwinds the game's stack and rewinds it when the time is up), so the page keeps
// drawing, playing sound and taking input meanwhile.
void SleepFor(long ms) {
  if (ms > 0) emscripten_sleep(static_cast<unsigned>(ms));
}

void WaitToPresent(std::chrono::steady_clock::time_point due) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
  SleepFor(static_cast<long>(left.count()));
  CountFrame();
}

}  // namespace platform
