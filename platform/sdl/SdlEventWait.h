#pragma once
#include <SDL.h>

namespace platform {

// Waits up to timeoutMs for SDL's next event and takes it into `event`: true when one came,
// false when the time ran out first. Returns at once when one is waiting already.
bool WaitForSdlEvent(SDL_Event& event, int timeoutMs);

}  // namespace platform
