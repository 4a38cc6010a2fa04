#include <emscripten.h>

#include "platform/sdl/SdlEventWait.h"

namespace {

// Hands the thread back to the page until performance.now() reaches `due` or an input event
// comes (PageWait.js); only a precise wait spends the last moments making sure of its time.
EM_ASYNC_JS(void, WaitOnPageForInput, (double due, int precise), {
  await Module.waitUntil(due, true, precise != 0);
});

// Gamepads send no events: SDL reads them when it looks for events, at least this often.
constexpr double kPadReadMs = 10;

}  // namespace

namespace platform {

// In the page SDL's own wait looks for events every millisecond through a browser timer,
// which wakes 4 ms apart once timers chain, so a wait ends up to 4 ms late. This one sleeps
// until its time or the next key, pointer or focus event, and ends on time.
bool WaitForSdlEvent(SDL_Event& event, int timeoutMs) {
  const double due = emscripten_get_now() + timeoutMs;
  for (;;) {
    if (SDL_PollEvent(&event)) return true;
    const double now = emscripten_get_now();
    if (now >= due) return false;
    // Only the wait's own end has to be on time, not a look at the pads on the way; the last
    // stretch is one wait, so a late look on the way cannot make the end late.
    const bool last = due <= now + 2 * kPadReadMs;
    WaitOnPageForInput(last ? due : now + kPadReadMs, last);
  }
}

}  // namespace platform
