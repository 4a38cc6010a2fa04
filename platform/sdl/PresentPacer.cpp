#include "platform/sdl/PresentPacer.h"

#include <algorithm>

namespace platform {

void PresentPacer::Start(int refreshHz, bool vsyncRequested) {
  *this = PresentPacer{};
  period_ = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / (refreshHz > 0 ? refreshHz : 60)));
  mode_ = vsyncRequested ? Mode::kProbing : Mode::kTimed;
}

PresentPacer::Time PresentPacer::PresentAt(Time now) const {
  if (mode_ != Mode::kTimed || !hasDue_) return now;
  return due_;
}

void PresentPacer::Presented(Time called, Time returned) {
  if (mode_ == Mode::kProbing && hasLast_ && called - lastReturned_ < period_ / 4) {
    // Only frames the game sent straight after the last one tell whether the present waited.
    sampled_ += returned - lastReturned_;
    if (++samples_ == kProbeFrames) mode_ = sampled_ / kProbeFrames >= period_ / 2 ? Mode::kVsync : Mode::kTimed;
  } else if (mode_ == Mode::kTimed) {
    // The next refresh after this frame; a game slower than the display starts the count
    // afresh rather than sending frames in a burst to catch up.
    due_ = hasDue_ && called < due_ + period_ ? due_ + period_ : called + period_;
    hasDue_ = true;
  }
  lastReturned_ = returned;
  hasLast_ = true;
}

PresentPacer::Time PresentPacer::SkipUntil(Time now) const {
  if (mode_ == Mode::kVsync && hasLast_) return std::max(now, lastReturned_ + period_);
  return PresentAt(now);
}

void PresentPacer::Skipped(Time at) {
  if (mode_ == Mode::kTimed) {
    Presented(at, at);
  } else if (mode_ == Mode::kVsync) {
    lastReturned_ = at;
    hasLast_ = true;
  }
}

}  // namespace platform
