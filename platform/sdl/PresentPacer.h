#pragma once
#include <chrono>

namespace platform {

// Keeps the game's frames to the display's pace. Where the renderer waits for the next
// refresh itself (vsync) nothing more is needed; where it does not (a driver without vsync,
// a virtual X server) the frames are held back to one per refresh period. Whether vsync
// really holds is learnt from the first quick presents: with it, a frame presented right
// after the last one takes about a refresh period to come back. Times are passed in, so
// the decisions can be checked without a clock.
class PresentPacer {
 public:
  using Time = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;
  enum class Mode { kProbing, kVsync, kTimed };

  // Starts afresh for a display refreshing refreshHz times a second (60 when unknown, 0 or
  // less), with vsync asked of the renderer or not.
  void Start(int refreshHz, bool vsyncRequested);
  // When the next frame may go out (at or before `now`: at once).
  Time PresentAt(Time now) const;
  // A present was called at `called` and came back at `returned`.
  void Presented(Time called, Time returned);
  // A frame the screen already shows is not sent again, but it still takes its turn, so
  // a still picture does not make the game run faster. With vsync nothing waits for the
  // refresh then, so the turn ends one period after the last one. Only once decided
  // (not while probing): a skipped frame tells nothing about vsync.
  Time SkipUntil(Time now) const;
  void Skipped(Time at);

  Mode mode() const { return mode_; }
  Duration period() const { return period_; }

  // Quick presents looked at before deciding.
  static constexpr int kProbeFrames = 8;

 private:
  Mode mode_ = Mode::kProbing;
  Duration period_ = std::chrono::microseconds(16667);
  bool hasLast_ = false;
  Time lastReturned_{};
  bool hasDue_ = false;
  Time due_{};
  int samples_ = 0;
  Duration sampled_{};
};

}  // namespace platform
