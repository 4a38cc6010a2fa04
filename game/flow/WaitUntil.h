#pragma once
#include <climits>
#include <cmath>

#include "platform/system/Clock.h"
#include "platform/messages/MessageQueue.h"

// The process-clock time `seconds` after `startMs`, to the nearest millisecond. Any duration
// a script can write gives a time to wait for: one beyond what the clock counts is held at
// the far end (half the range, some 146 million years, so that differences with the clock
// cannot overflow) instead of wrapping round into the past, where the wait would return at
// once and the loop would spin.
inline long DueMs(long startMs, double seconds) {
  constexpr long kFarEnd = LONG_MAX / 2;
  const double due = static_cast<double>(startMs) + std::round(seconds * 1000);
  if (!(due < static_cast<double>(kFarEnd))) return kFarEnd;  // NaN too
  if (!(due > static_cast<double>(-kFarEnd))) return -kFarEnd;
  return startMs + std::lround(seconds * 1000);
}

// Between two passes of a loop that has nothing to do before `dueMs` (process clock): sleeps
// until then or until a message comes, whichever is first, instead of spinning. Returns at
// once when the time has already come. The loop checks its time again afterwards, so it still
// acts on the first pass at or after its due time.
inline void WaitUntil(platform::MessageQueue& queue, long dueMs) {
  const long left = dueMs - platform::ClockMs();
  if (left > 0) queue.WaitFor(left);
}
