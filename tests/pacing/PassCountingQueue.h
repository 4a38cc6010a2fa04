#pragma once
#include "platform/messages/MessageQueue.h"

// The game's queue seen through a counter of idle passes. With `spin` set, waits return at
// once, so the loop runs pass after pass as it did before it waited.
class PassCountingQueue final : public platform::MessageQueue {
 public:
  PassCountingQueue(platform::MessageQueue& inner, bool spin) : inner_(inner), spin_(spin) {}
  bool Take(platform::Message& out) override {
    if (inner_.Take(out)) return true;
    ++idlePasses;
    return false;
  }
  bool WaitFor(long timeoutMs) override { return spin_ ? false : inner_.WaitFor(timeoutMs); }
  void Post(const platform::Message& message) override { inner_.Post(message); }
  bool IsKeyDown(int key) const override { return inner_.IsKeyDown(key); }

  long idlePasses = 0;

 private:
  platform::MessageQueue& inner_;
  bool spin_;
};
