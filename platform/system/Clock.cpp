/*
 * Measures time from a steady clock's construction and hands out either an installed clock or a
 * built-in one.
 */
#include "platform/system/Clock.h"

#include "platform/system/Sleep.h"

namespace platform {

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}

long SteadyClock::NowMs() {
  auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SteadyClock::SleepMs(long ms) { SleepFor(ms); }

namespace {
// Built on the first ProcessClock call that finds nothing installed, so its zero is that moment.
SteadyClock& DefaultClock() {
  static SteadyClock clock;
  return clock;
}
Clock* installed = nullptr;
}  // namespace

Clock& ProcessClock() { return installed ? *installed : DefaultClock(); }

void InstallProcessClock(Clock* clock) { installed = clock; }

}  // namespace platform
