#pragma once
#include "platform/messages/Message.h"

namespace platform {

// The game thread's message queue. Taking a key message also updates the held-key table,
// so IsKeyDown follows the messages already taken, not the physical keyboard.
class MessageQueue {
 public:
  virtual ~MessageQueue() = default;
  // Takes the next message, if any. Never blocks.
  virtual bool Take(Message& out) = 0;
  // Blocks until a message is waiting or timeoutMs passes; true when one is waiting.
  virtual bool WaitFor(long timeoutMs) = 0;
  virtual void Post(const Message& message) = 0;
  void PostQuit(int code) { Post(Message{kMsgQuit, static_cast<uint64_t>(code), 0, 0, 0, 0}); }
  virtual bool IsKeyDown(int key) const = 0;
};

}  // namespace platform
