#pragma once

namespace platform::replay {

// The pace of a replay being watched: the game under a replay's player runs as fast as the
// processor lets it, and is held at each clock reading until real time has caught up with the
// recorded time (divided by the speed). Paused, every reading is held; a step lets the game on
// until it has shown one more frame. Times are milliseconds, real and recorded apart.
class WatchPace {
 public:
  static constexpr int kHeld = -1;

  // The game reads `recordedMs` from the record while the real clock says `realMs`: how long
  // to wait before letting it go on (0: at once), or kHeld while paused.
  long WaitBefore(long recordedMs, long realMs);
  // A frame was shown: a step ends there.
  void Shown();

  void TogglePause(long realMs);
  // 1×, 4×, 8×, then 1× again.
  void NextSpeed(long realMs);
  // While paused: one more frame. Resumed, nothing.
  void Step();

  int speed() const { return kSpeeds[speedIndex_]; }
  bool paused() const { return paused_; }

 private:
  static constexpr int kSpeeds[] = {1, 4, 8};
  // Where the recorded clock stands in real time now; the pace goes on from there.
  void Anchor(long realMs);

  bool anchored_ = false;
  long recordedAnchor_ = 0;  // this recorded time...
  long realAnchor_ = 0;      // ...is due at this real time
  long lastRecorded_ = 0;
  int speedIndex_ = 0;
  bool paused_ = false;
  bool stepping_ = false;
};

}  // namespace platform::replay
