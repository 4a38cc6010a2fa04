/*
 * Maps SDL key codes and modifier bits to the game's own, by offset where codes run in sequence
 * and by a switch for the rest.
 */
#include "platform/sdl/SdlKeys.h"

#include "platform/messages/Message.h"

namespace platform {

int VirtualKeyOf(SDL_Keycode key) {
  // SDL names letter keys by their lower-case codes, so SDLK_c gives 'A' + 2 = 'C', with or
  // without Shift.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  // F10 becomes kKeyF1 + 9, the sum SdlQueue::Translate tests for.
  if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyReturn;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_TAB: return 0x09;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_UP: return kKeyUp;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return kKeyControl;
    case SDLK_LALT:
    case SDLK_RALT: return kKeyAlt;
    case SDLK_SLASH:
    case SDLK_QUESTION: return kKeySlash;  // "/" and, shifted, "?"
    default: return 0;
  }
}

uint32_t ModifiersOf(Uint16 m) {
  uint32_t flags = 0;
  // Each KMOD mask covers the left and right keys, so either one sets the flag.
  if (m & KMOD_SHIFT) flags |= kModShift;
  if (m & KMOD_CTRL) flags |= kModControl;
  if (m & KMOD_ALT) flags |= kModAlt;
  return flags;
}

}  // namespace platform
