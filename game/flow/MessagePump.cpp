#include "game/flow/Game.h"
#include "game/resources/Resources.h"

namespace {

bool IsKeyOrJoystick(uint32_t id) {
  switch (id) {
    case platform::kMsgKeyDown:
    case platform::kMsgJoy1Move:
    case platform::kMsgJoy1ButtonDown:
    case platform::kMsgJoy2ButtonDown:
    case platform::kMsgJoy1ButtonUp:
    case platform::kMsgJoy2ButtonUp:
      return true;
    default:
      return false;
  }
}

// One entry of the accelerator table: a key with the modifiers that must be held, all
// others released, except those in anyOf, which may be either.
struct Accelerator {
  int key;
  uint32_t modifiers;
  uint32_t anyOf;
  int command;
};

// The keys match their modifiers exactly, as the system's accelerator tables do: Ctrl+F1 or
// Ctrl+Escape is no accelerator. "/" and "?" are characters typed with Alt; Shift only tells
// one from the other (both open the about box), and with Ctrl held the key types neither.
constexpr Accelerator kAccelerators[] = {
    {platform::kKeySlash, platform::kModAlt, platform::kModShift, kCmdAbout},
    {platform::kKeyF1, 0, 0, kCmdMessageSkip},
    {platform::kKeyEscape, 0, 0, kCmdFullScreen1},
    {platform::kKeyEscape, platform::kModShift, 0, kCmdFullScreen2},
};

}  // namespace

// Takes at most five ordinary messages, stopping at the first key-down or joystick
// message, which stays in `message` for the scene to look at. False when quitting.
bool Game::PumpMessages(platform::Message& message) {
  ++pumpCalls;
  message = platform::Message{};
  int counted = 0;
  platform::Message taken;
  while (services.queue->Take(taken)) {
    if (TranslateAccelerator(taken)) continue;
    message = taken;
    HandleWindowMessage(taken);
    if (taken.id == platform::kMsgQuit) {
      // Post it again so that an outer loop ends too.
      quitting = true;
      services.queue->PostQuit(0);
      return false;
    }
    if (IsKeyOrJoystick(taken.id)) return true;
    if (++counted == 5) return true;
  }
  return true;
}

// The accelerator table: F1, Escape, Shift+Escape, Alt+"/" and Alt+"?" become menu
// commands and never reach a scene as keys.
bool Game::TranslateAccelerator(const platform::Message& m) {
  if (m.id != platform::kMsgKeyDown && m.id != platform::kMsgSysKeyDown) return false;
  const int key = static_cast<int>(m.wParam);
  const uint32_t held = m.modifiers & (platform::kModShift | platform::kModControl | platform::kModAlt);
  for (const Accelerator& entry : kAccelerators) {
    if (entry.key != key || (held & ~entry.anyOf) != entry.modifiers) continue;
    HandleWindowMessage(platform::Message{platform::kMsgCommand, static_cast<uint64_t>(entry.command), 0, 0, 0, 0});
    return true;
  }
  return false;
}
