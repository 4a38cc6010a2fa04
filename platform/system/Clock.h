#pragma once
#include <chrono>

namespace platform {

// The game's time: milliseconds since the program started. The real game reads a
// steady clock; tests and the headless runner install a virtual one that only moves
// when told to, so a run can be replayed exactly and faster than real time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual long NowMs() = 0;
  // Blocks the game for the given time (the sound bank's pauses, the title's exit wait).
  virtual void SleepMs(long ms) = 0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  long NowMs() override;
  void SleepMs(long ms) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
 public:
  long NowMs() override { return now_; }
  void SleepMs(long ms) override { Advance(ms); }
  void Advance(long ms) { now_ += ms; }
  void Set(long ms) { now_ = ms; }

 private:
  long now_ = 0;
};

// The program-wide clock that every part of the game reads. Defaults to a SteadyClock.
Clock& ProcessClock();
void InstallProcessClock(Clock* clock);  // nullptr restores the steady clock
inline long ClockMs() { return ProcessClock().NowMs(); }

}  // namespace platform
