/*
 * Sleeps the calling thread for a duration above zero, or until a steady-clock time.
 */
#include "platform/system/Sleep.h"

#include <thread>

namespace platform {

void SleepFor(long ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WaitToPresent(std::chrono::steady_clock::time_point due) { std::this_thread::sleep_until(due); }

}  // namespace platform
