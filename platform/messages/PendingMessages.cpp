/*
 * Keeps messages in order while a newer move overwrites the waiting one in place.
 */
#include "platform/messages/PendingMessages.h"

namespace platform {

void PendingMessages::Push(const Message& message) {
  std::optional<uint64_t>* waiting = nullptr;
  if (message.id == kMsgMouseMove) waiting = &mouseMove_;
  if (message.id == kMsgJoy1Move) waiting = &joystickMove_;
  if (waiting && *waiting) {
    At(**waiting) = message;
    return;
  }
  queue_.push_back(message);
  // With 5 popped and 3 now queued the serial is 7, which At turns into index 2.
  if (waiting) *waiting = popped_ + queue_.size() - 1;
}

bool PendingMessages::Pop(Message& out) {
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  // Must precede the increment: popped_ is still the taken message's serial.
  if (mouseMove_ == popped_) mouseMove_.reset();
  if (joystickMove_ == popped_) joystickMove_.reset();
  ++popped_;
  return true;
}

}  // namespace platform
