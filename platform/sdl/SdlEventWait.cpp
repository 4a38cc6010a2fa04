#include "platform/sdl/SdlEventWait.h"

namespace platform {

// SDL wakes the thread when the window system has an event.
bool WaitForSdlEvent(SDL_Event& event, int timeoutMs) { return SDL_WaitEventTimeout(&event, timeoutMs) != 0; }

}  // namespace platform
