#pragma once
#include <functional>

#include "platform/messages/MessageQueue.h"
#include "platform/music/AudioDevice.h"
#include "platform/picture/Picture.h"
#include "platform/replay/Player.h"
#include "platform/replay/WatchPace.h"
#include "platform/replay/WatchControls.h"
#include "platform/system/Clock.h"
#include "platform/Window.h"

namespace platform::replay {

// A replay watched in a window of its own: the record's player answers the game, and this holds
// the game at each recorded clock reading until it is due (WatchPace), shows each frame the
// player has checked in the window, as a copy with the replay's mark over it, and takes the
// window's keys as the controls (WatchControls) while it waits.
//
// The window, its queue and the real clock are the screen's, not the game's: the game's are the
// record's meanwhile. The screen's services read the program-wide clock, so it is the real one
// while they are called.
class ReplayWatch {
 public:
  ReplayWatch(Player& player, MessageQueue& screenQueue, Window& screen, Clock& realClock);
  ~ReplayWatch();
  ReplayWatch(const ReplayWatch&) = delete;
  ReplayWatch& operator=(const ReplayWatch&) = delete;

  // The viewer leaves. The game cannot return from where it waits, so this must end the run
  // (the game program ends the process, as the player does when a record parts).
  std::function<void()> onLeave;
  // What the game plays through, held while the watch is paused.
  AudioDevice* sound = nullptr;

  const WatchPace& pace() const { return pace_; }
  // The last frame shown, with its mark.
  const Picture& shown() const { return shown_; }

 private:
  void AtClock(long recordedMs);
  void Show(const Picture& frame);
  void Present();
  void TakeControls();
  void Apply(WatchCommand command);
  // Calls the screen's services with the real clock installed.
  template <typename F>
  auto OnRealClock(F&& call);

  Player& player_;
  MessageQueue& screenQueue_;
  Window& screen_;
  Clock& realClock_;
  WatchPace pace_;
  Picture frame_;  // the game's last frame, as checked
  Picture shown_;
  bool markChanged_ = false;
  long lastPresentMs_ = -1;
};

}  // namespace platform::replay
