/*
 * Runs a replay's viewing from inside the player's two callbacks. At a recorded clock reading the
 * game is kept in a loop that takes keys, redraws a changed mark and sleeps until the pace lets it
 * go; at a shown frame the picture is stored and usually presented. Both paths share the pace and
 * the stored frame, so a pause or speed change can redraw the mark without a new frame from the
 * game.
 */
#include "platform/replay/ReplayWatch.h"

#include <algorithm>

#include "platform/replay/ReplayMark.h"

namespace platform::replay {
namespace {
// The longest the watch waits for a key before it looks at the pace again.
constexpr long kLongestWaitMs = 100;
// Frames closer together than this are not all shown (fast-forward gives several per refresh
// of the screen, and the window would hold the game to its refresh): the newest is.
constexpr long kShortestShowMs = 15;
}  // namespace

ReplayWatch::ReplayWatch(Player& player, MessageQueue& screenQueue, Window& screen, Clock& realClock)
    : player_(player), screenQueue_(screenQueue), screen_(screen), realClock_(realClock) {
  // The callbacks capture `this`, so the player must outlive the watch, whose destructor clears
  // them.
  player_.onClock = [this](long recordedMs) { AtClock(recordedMs); };
  player_.onShown = [this](const Picture& frame) { Show(frame); };
}

ReplayWatch::~ReplayWatch() {
  player_.onClock = nullptr;
  player_.onShown = nullptr;
}

template <typename F>
auto ReplayWatch::OnRealClock(F&& call) {
  Clock& gameClock = ProcessClock();
  InstallProcessClock(&realClock_);
  // The destructor runs after the call's result is made, and also on an exception, so the game's
  // clock always comes back.
  struct Restore {
    Clock& clock;
    ~Restore() { InstallProcessClock(&clock); }
  } restore{gameClock};
  return call();
}

void ReplayWatch::AtClock(long recordedMs) {
  for (;;) {
    TakeControls();
    if (markChanged_) Present();
    const long wait = pace_.WaitBefore(recordedMs, OnRealClock([this] { return realClock_.NowMs(); }));
    if (wait == 0) return;
    // The wait is cut into slices and worked out anew after each, so a new speed counts at once:
    // 1000 ms due sleeps 100 at most. kHeld is negative and cannot go through the min.
    const long timeout = wait == WatchPace::kHeld ? kLongestWaitMs : std::min(wait, kLongestWaitMs);
    OnRealClock([&] { return screenQueue_.WaitFor(timeout); });
  }
}

void ReplayWatch::TakeControls() {
  Message m;
  while (OnRealClock([&] { return screenQueue_.Take(m); })) Apply(WatchCommandOf(m));
}

void ReplayWatch::Apply(WatchCommand command) {
  const long now = OnRealClock([this] { return realClock_.NowMs(); });
  switch (command) {
    case WatchCommand::kPause:
      pace_.TogglePause(now);
      if (sound) sound->Hold(pace_.paused());
      markChanged_ = true;
      break;
    case WatchCommand::kSpeed: pace_.NextSpeed(now); markChanged_ = true; break;
    case WatchCommand::kStep: pace_.Step(); break;
    case WatchCommand::kLeave:
      if (onLeave) onLeave();
      break;
    case WatchCommand::kNone: break;
  }
}

void ReplayWatch::Show(const Picture& frame) {
  frame_ = frame;
  // While paused, only a step lets the game reach a frame, so that frame is shown however soon it
  // comes.
  const bool stepped = pace_.paused();
  pace_.Shown();
  const long now = OnRealClock([this] { return realClock_.NowMs(); });
  if (!stepped && pace_.speed() > 1 && lastPresentMs_ >= 0 && now - lastPresentMs_ < kShortestShowMs) return;
  Present();
}

void ReplayWatch::Present() {
  markChanged_ = false;
  if (frame_.IsNull()) return;
  // Starting from the unmarked frame keeps the box from being darkened twice when the mark is
  // redrawn.
  shown_ = frame_;
  DrawReplayMark(shown_, ReplayMarkText(pace_.speed(), pace_.paused()));
  OnRealClock([this] {
    lastPresentMs_ = realClock_.NowMs();
    return screen_.Present(shown_);
  });
}

}  // namespace platform::replay
