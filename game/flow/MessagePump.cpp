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
  const bool alt = (m.modifiers & platform::kModAlt) != 0;
  const bool shift = (m.modifiers & platform::kModShift) != 0;
  int command = 0;
  if (alt && key == platform::kKeySlash) command = kCmdAbout;  // "/" and, shifted, "?"
  else if (!alt && key == platform::kKeyF1 && !shift) command = kCmdMessageSkip;
  else if (!alt && key == platform::kKeyEscape && !shift) command = kCmdFullScreen1;
  else if (!alt && key == platform::kKeyEscape && shift) command = kCmdFullScreen2;
  if (command == 0) return false;
  HandleWindowMessage(platform::Message{platform::kMsgCommand, static_cast<uint64_t>(command), 0, 0, 0, 0});
  return true;
}
