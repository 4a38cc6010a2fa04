#pragma once
#include <cstdint>

namespace platform {

// Joystick 1 as the game sees it: axes 0..65535 (centre about 32767), buttons 1..3 in bits 0..2.
struct JoystickState {
  uint32_t x = 32767;
  uint32_t y = 32767;
  uint32_t buttons = 0;
};

class Joystick {
 public:
  virtual ~Joystick() = default;
  // Starts sending joystick messages (a move message every 60 ms, button messages on change).
  virtual bool Capture() = 0;
  virtual void Release() = 0;
  // False when no joystick 1 is attached (or it was unplugged).
  virtual bool Read(JoystickState& state) = 0;
};

}  // namespace platform
