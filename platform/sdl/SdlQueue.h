#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <set>

#include "platform/messages/MessageQueue.h"
#include "platform/messages/PendingMessages.h"
#include "platform/sdl/SdlJoystick.h"

namespace platform {

// The game thread's queue on SDL: SDL events become the game's messages, in order, with
// the posted ones; joystick moves and the one-shot timer are added when they fall due.
// Motion is merged while it waits (see PendingMessages).
class SdlQueue final : public MessageQueue {
 public:
  explicit SdlQueue(SdlJoystick& joystick) : joystick_(joystick) {}

  bool Take(Message& out) override;
  bool WaitFor(long timeoutMs) override;
  void Post(const Message& message) override { pending_.Push(message); }
  bool IsKeyDown(int key) const override { return keysDown_.count(key) != 0; }

  // A one-shot timer: a kMsgTimer with this id arrives once, ms from now.
  void StartTimer(int id, long ms);

  // Files dropped on the window go here (as UTF-8 paths), not to the game; without a handler
  // they are passed over.
  std::function<void(const std::string& path)> onFileDropped;
  // What one SDL event becomes (false for events the game has no message for).
  static bool Translate(const SDL_Event& event, Message& out);

 private:
  void Collect();
  void Accept(const SDL_Event& event);
  void AddDue();

  struct Timer {
    int id;
    long dueMs;
  };
  SdlJoystick& joystick_;
  PendingMessages pending_;
  std::set<int> keysDown_;
  std::optional<Timer> timer_;
};

}  // namespace platform
