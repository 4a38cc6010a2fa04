#pragma once
#include <algorithm>

#include "platform/system/Clock.h"
#include "platform/messages/MessageQueue.h"

// Another queue (the SDL platform's, say) run on the virtual clock the way the virtual
// queue runs: a pass that finds nothing moves the clock on by a step, and a wait moves it
// on by at most a step instead of sleeping, so scenes play out faster than real time.
class VirtualTimeQueue final : public platform::MessageQueue {
 public:
  VirtualTimeQueue(platform::MessageQueue& inner, platform::VirtualClock& clock, long stepMs = 10)
      : inner_(inner), clock_(clock), stepMs_(stepMs) {}
  bool Take(platform::Message& out) override {
    if (inner_.Take(out)) return true;
    clock_.Advance(stepMs_);
    return false;
  }
  bool WaitFor(long timeoutMs) override {
    if (inner_.WaitFor(0)) return true;
    clock_.Advance(std::clamp(timeoutMs, 0L, stepMs_));
    return inner_.WaitFor(0);
  }
  void Post(const platform::Message& message) override { inner_.Post(message); }
  bool IsKeyDown(int key) const override { return inner_.IsKeyDown(key); }

 private:
  platform::MessageQueue& inner_;
  platform::VirtualClock& clock_;
  long stepMs_;
};
