#pragma once
#include <chrono>

namespace platform {

// Lets the game's one thread wait. On the desktop the thread sleeps; in the browser the
// page gets control back meanwhile (the game cannot block it), and the game carries on
// from the same point afterwards.
void SleepFor(long ms);
// Waits until a frame may go out, or until an unchanged picture counts as shown again (the
// browser counts the frames here).
void WaitToPresent(std::chrono::steady_clock::time_point due);

}  // namespace platform
