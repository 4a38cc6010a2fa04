/*
 * Gathers SDL events, joystick moves and a timer into one pending list that the game takes
 * messages from. Accept offers each event to the joystick first and then to Translate; AddDue adds
 * what the clock has made due. Take refills the list when it is empty, and WaitFor sleeps until an
 * event or the nearest due time. The held-key table changes in Take, so it matches what the game
 * has seen, not what SDL has already reported.
 */
#include "platform/sdl/SdlQueue.h"

#include <algorithm>
#include <climits>

#include "platform/system/Clock.h"
#include "platform/sdl/SdlEventWait.h"
#include "platform/sdl/SdlKeys.h"

namespace platform {

bool SdlQueue::Translate(const SDL_Event& e, Message& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = VirtualKeyOf(e.key.keysym.sym);
      // Keys without a game code produce no message at all.
      if (key == 0) return false;
      const uint32_t modifiers = ModifiersOf(e.key.keysym.mod);
      // With Alt held a key is a system key, as are Alt itself and F10.
      const bool system = (modifiers & kModAlt) != 0 || key == kKeyAlt || key == kKeyF1 + 9;
      const bool down = e.type == SDL_KEYDOWN;
      out = Message{down ? (system ? kMsgSysKeyDown : kMsgKeyDown) : (system ? kMsgSysKeyUp : kMsgKeyUp),
                    static_cast<uint64_t>(key), down && e.key.repeat ? kKeyRepeatBit : 0, modifiers, 0, 0};
      return true;
    }
    case SDL_MOUSEMOTION:
      out = Message{kMsgMouseMove, 0, 0, 0, e.motion.x, e.motion.y};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other mouse buttons are dropped.
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      out = Message{e.type == SDL_MOUSEBUTTONDOWN ? kMsgMouseDown : kMsgMouseUp, 0, 0, 0, e.button.x, e.button.y};
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out = Message{kMsgPaint, 0, 0, 0, 0, 0};
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          out = Message{kMsgClose, 0, 0, 0, 0, 0};
          return true;
        default:
          return false;
      }
    case SDL_QUIT:  // the desktop asks the program to end: the same as closing the window
      out = Message{kMsgClose, 0, 0, 0, 0, 0};
      return true;
    default:
      return false;
  }
}

// There is one timer slot: StartTimer(1, 500) followed by StartTimer(2, 100) leaves just id 2
// waiting.
void SdlQueue::StartTimer(int id, long ms) { timer_ = Timer{id, ClockMs() + ms}; }

void SdlQueue::Accept(const SDL_Event& e) {
  if (e.type == SDL_DROPFILE) {
    // The path is copied before SDL's string is freed, as the receiver of a drop event owns that
    // string.
    const std::string path = e.drop.file ? e.drop.file : "";
    SDL_free(e.drop.file);
    if (onFileDropped && !path.empty()) onFileDropped(path);
    return;
  }
  Message m;
  // At most one message comes of an event: when the joystick supplies one, Translate is not asked.
  if (joystick_.OnEvent(e, m) || Translate(e, m)) pending_.Push(m);
}

void SdlQueue::AddDue() {
  const long now = ClockMs();
  Message m;
  if (joystick_.MoveDue(now, m)) pending_.Push(m);
  if (timer_ && now >= timer_->dueMs) {
    pending_.Push(Message{kMsgTimer, static_cast<uint64_t>(timer_->id), 0, 0, 0, 0});
    // Cleared once its message is queued, which makes the timer one-shot.
    timer_.reset();
  }
}

void SdlQueue::Collect() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Accept(e);
  AddDue();
}

bool SdlQueue::Take(Message& out) {
  // SDL is polled only once earlier messages are used up, so a due timer or move also waits behind
  // them.
  if (pending_.empty()) Collect();
  if (!pending_.Pop(out)) return false;
  // The held-key table follows the key messages as they are taken.
  if (out.id == kMsgKeyDown || out.id == kMsgSysKeyDown) keysDown_.insert(static_cast<int>(out.wParam));
  if (out.id == kMsgKeyUp || out.id == kMsgSysKeyUp) keysDown_.erase(static_cast<int>(out.wParam));
  return true;
}

bool SdlQueue::WaitFor(long timeoutMs) {
  Collect();
  if (!pending_.empty()) return true;
  const long now = ClockMs();
  // A negative timeout counts as zero: look, but do not sleep.
  long wait = std::max(timeoutMs, 0L);
  if (joystick_.captured() && joystick_.attached()) wait = std::min(wait, std::max(joystick_.NextMoveMs() - now, 0L));
  // The nearest due time wins: with a timeout of 100 ms, a move due in 40 and the timer in 25, the
  // wait is 25.
  if (timer_) wait = std::min(wait, std::max(timer_->dueMs - now, 0L));
  // SDL counts the wait in an int: a longer one is cut to the longest it takes, not wrapped.
  wait = std::min(wait, static_cast<long>(INT_MAX));
  SDL_Event e;
  // The wait has already removed this event from SDL's queue, so it is accepted here, ahead of
  // those Collect finds next.
  if (WaitForSdlEvent(e, static_cast<int>(wait))) Accept(e);
  Collect();
  // Can be false before the timeout is over, since an event that yields no message also ends the
  // wait.
  return !pending_.empty();
}

}  // namespace platform
