#pragma once
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/messages/Message.h"

namespace platform {

// The messages waiting in a queue, in order. Motion never piles up: while a mouse move is
// waiting, a newer one only updates its position, where it stands, and a joystick move
// likewise takes the newest axes and buttons. A mouse that reports a thousand times a
// second would otherwise bury the next key under thousands of stale positions. Keys,
// buttons, commands, timers and window messages are never merged.
class PendingMessages {
 public:
  void Push(const Message& message);
  bool Pop(Message& out);
  bool empty() const { return queue_.empty(); }
  size_t size() const { return queue_.size(); }

 private:
  // Where a waiting move stands, counted from the first message ever pushed, so that
  // taking messages from the front does not move it.
  Message& At(uint64_t serial) { return queue_[serial - popped_]; }

  std::deque<Message> queue_;
  uint64_t popped_ = 0;
  std::optional<uint64_t> mouseMove_;
  std::optional<uint64_t> joystickMove_;
};

}  // namespace platform
