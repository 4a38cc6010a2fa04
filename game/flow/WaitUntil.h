#pragma once
#include "platform/Clock.h"
#include "platform/MessageQueue.h"

// Between two passes of a loop that has nothing to do before `dueMs` (process clock): sleeps
// until then or until a message comes, whichever is first, instead of spinning. Returns at
// once when the time has already come. The loop checks its time again afterwards, so it still
// acts on the first pass at or after its due time.
inline void WaitUntil(platform::MessageQueue& queue, long dueMs) {
  const long left = dueMs - platform::ClockMs();
  if (left > 0) queue.WaitFor(left);
}
