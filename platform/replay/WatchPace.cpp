#include "platform/replay/WatchPace.h"

#include <algorithm>
#include <iterator>

namespace platform::replay {
namespace {
// Behind by more than this (the window was dragged, the machine was busy), the watch goes on
// from where it is rather than racing to catch up.
constexpr long kLongestLagMs = 250;
}  // namespace

long WatchPace::WaitBefore(long recordedMs, long realMs) {
  lastRecorded_ = recordedMs;
  if (!anchored_) {
    anchored_ = true;
    recordedAnchor_ = recordedMs;
    realAnchor_ = realMs;
  }
  if (stepping_) return 0;
  if (paused_) return kHeld;
  const long dueMs = realAnchor_ + (recordedMs - recordedAnchor_) / speed();
  if (realMs - dueMs > kLongestLagMs) {
    recordedAnchor_ = recordedMs;
    realAnchor_ = realMs;
    return 0;
  }
  return std::max(0L, dueMs - realMs);
}

void WatchPace::Shown() { stepping_ = false; }

void WatchPace::Anchor(long realMs) {
  if (!anchored_) return;
  // The reading the game waits at is not yet shown: the recorded clock stands where real time
  // has brought it, and never beyond that reading.
  const long reached = paused_ ? lastRecorded_ : recordedAnchor_ + (realMs - realAnchor_) * speed();
  recordedAnchor_ = std::min(reached, lastRecorded_);
  realAnchor_ = realMs;
}

void WatchPace::TogglePause(long realMs) {
  Anchor(realMs);
  paused_ = !paused_;
  stepping_ = false;
}

void WatchPace::NextSpeed(long realMs) {
  Anchor(realMs);
  speedIndex_ = (speedIndex_ + 1) % static_cast<int>(std::size(kSpeeds));
}

void WatchPace::Step() {
  if (paused_) stepping_ = true;
}

}  // namespace platform::replay
