/*
 * Maps one window message to at most one watch command, keeping no state between calls.
 */
#include "platform/replay/WatchControls.h"

namespace platform::replay {

WatchCommand WatchCommandOf(const Message& m) {
  if (m.id == kMsgClose || m.id == kMsgQuit) return WatchCommand::kLeave;
  if (m.id != kMsgKeyDown) return WatchCommand::kNone;
  // A held key sends repeats; without this check, holding Space would flip between paused and
  // running. Stepping ignores the bit so that it can run on.
  const bool repeated = (m.lParam & kKeyRepeatBit) != 0;
  switch (static_cast<int>(m.wParam)) {
    case 0x1B: return WatchCommand::kLeave;                          // Escape
    case 0x20: return repeated ? WatchCommand::kNone : WatchCommand::kPause;  // Space
    case 'F': return repeated ? WatchCommand::kNone : WatchCommand::kSpeed;
    case 0xBE:                                                      // Period
    case 0x27: return WatchCommand::kStep;                          // Right
    default: return WatchCommand::kNone;
  }
}

}  // namespace platform::replay
