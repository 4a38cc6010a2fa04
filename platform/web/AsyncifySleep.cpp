#include "platform/system/Sleep.h"

#include <emscripten.h>

namespace {

// The page counts the frames, which is how the game's frame rate is measured there.
EM_JS(void, CountFrame, (), {
  if (Module.framePresented) Module.framePresented();
});

// Hands the thread back to the page until performance.now() reaches `due` (PageWait.js).
EM_ASYNC_JS(void, WaitOnPage, (double due), {
  await Module.waitUntil(due, false);
});

}  // namespace

namespace platform {

// The page runs on the same thread as the game: a wait hands control back to the browser
// (Asyncify unwinds the game's stack and rewinds it when the time is up), so the page keeps
// drawing, playing sound and taking input meanwhile. The wait ends on time, not when a
// browser timer happens to fire.
void SleepFor(long ms) {
  if (ms > 0) WaitOnPage(emscripten_get_now() + static_cast<double>(ms));
}

void WaitToPresent(std::chrono::steady_clock::time_point due) {
  // The steady clock is performance.now() here: the same time line, in another unit.
  const std::chrono::duration<double, std::milli> left = due - std::chrono::steady_clock::now();
  if (left.count() > 0) WaitOnPage(emscripten_get_now() + left.count());
  CountFrame();
}

}  // namespace platform
