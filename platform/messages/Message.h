#pragma once
#include <cstdint>

namespace platform {

// The game's window messages. The numbers are the ones the game's logic was designed
// around, so scenes can say "a key-down whose repeat bit is clear" in the same terms.
enum MessageId : uint32_t {
  kMsgNone = 0x0000,
  kMsgDestroy = 0x0002,
  kMsgPaint = 0x000F,
  kMsgClose = 0x0010,
  kMsgQuit = 0x0012,
  kMsgKeyDown = 0x0100,
  kMsgKeyUp = 0x0101,
  kMsgChar = 0x0102,
  kMsgSysKeyDown = 0x0104,
  kMsgSysKeyUp = 0x0105,
  kMsgCommand = 0x0111,
  kMsgTimer = 0x0113,
  kMsgMouseMove = 0x0200,
  kMsgMouseDown = 0x0201,
  kMsgMouseUp = 0x0202,
  kMsgJoy1Move = 0x03A0,
  kMsgJoy1ButtonDown = 0x03B5,
  kMsgJoy2ButtonDown = 0x03B6,
  kMsgJoy1ButtonUp = 0x03B7,
  kMsgJoy2ButtonUp = 0x03B8,
};

// Virtual key codes used by the game.
enum Key : int {
  kKeyReturn = 0x0D,
  kKeyShift = 0x10,
  kKeyControl = 0x11,
  kKeyAlt = 0x12,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyC = 0x43,
  kKeyF = 0x46,
  kKeyH = 0x48,
  kKeyX = 0x58,
  kKeyZ = 0x5A,
  kKeyF1 = 0x70,
  kKeySlash = 0xBF,  // the "/" and "?" key
};

// Modifier flags carried with key messages (for the accelerators).
enum Modifier : uint32_t { kModShift = 1, kModControl = 2, kModAlt = 4 };

// Bit 30 of lParam on a key-down: the key was already down (keyboard auto-repeat).
constexpr int64_t kKeyRepeatBit = int64_t{1} << 30;

struct Message {
  uint32_t id = kMsgNone;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  uint32_t modifiers = 0;
  // For mouse messages: position in window pixels.
  int x = 0;
  int y = 0;

  bool operator==(const Message&) const = default;
};

inline bool IsFreshKeyDown(const Message& m, int key) {
  return m.id == kMsgKeyDown && static_cast<int>(m.wParam) == key && (m.lParam & kKeyRepeatBit) == 0;
}

}  // namespace platform
