#pragma once
#include <memory>

#include "platform/Services.h"

namespace platform::replay {

// Services that pass every call on to whichever services are connected now. A game built on
// them can be handed from one machine to another while it runs: from the one it loaded on to
// a replay's player for the stretch the replay covers, and back.
class Switchboard {
 public:
  explicit Switchboard(Services first);
  ~Switchboard();
  Switchboard(const Switchboard&) = delete;
  Switchboard& operator=(const Switchboard&) = delete;

  void Connect(Services to);
  const Services& connected() const { return to_; }
  // The services to build the game on. Their audio and desktop depth are the first
  // services' (what plays and the depth are not switched).
  Services services();

 private:
  class Queue;
  class Stick;
  class Screen;
  Services to_;
  std::unique_ptr<Queue> queue_;
  std::unique_ptr<Stick> joystick_;
  std::unique_ptr<Screen> window_;
};

}  // namespace platform::replay
