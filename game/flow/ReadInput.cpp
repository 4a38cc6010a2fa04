#include "game/flow/Game.h"

namespace {

// One axis of the joystick latch: past 60000 or below 5000 sets a direction, the centre
// band (30000..40000, ends excluded) clears both, anything else keeps what was set.
void LatchAxis(uint32_t value, bool& low, bool& high) {
  if (value > 60000) {
    high = true;
    low = false;
  }
  if (value < 5000) {
    low = true;
    high = false;
  }
  if (value > 30000 && value < 40000) low = high = false;
}

}  // namespace

void Game::ReadInput(InputState& input) {
  const platform::MessageQueue& q = *services.queue;
  input.up = q.IsKeyDown(platform::kKeyUp);
  input.down = q.IsKeyDown(platform::kKeyDown);
  input.left = q.IsKeyDown(platform::kKeyLeft);
  input.right = q.IsKeyDown(platform::kKeyRight);
  input.enter = q.IsKeyDown(platform::kKeyReturn);
  input.keyZ = q.IsKeyDown(platform::kKeyZ);
  input.keyX = q.IsKeyDown(platform::kKeyX);
  input.keyC = q.IsKeyDown(platform::kKeyC);
  if (!joystickEnabled || !services.joystick) return;
  platform::JoystickState joy;
  if (!services.joystick->Read(joy)) return;  // unplugged: the fields keep their last values
  LatchAxis(joy.y, input.joyUp, input.joyDown);
  LatchAxis(joy.x, input.joyLeft, input.joyRight);
  input.button1 = (joy.buttons & 1) != 0;
  input.button2 = (joy.buttons & 2) != 0;
  input.button3 = (joy.buttons & 4) != 0;
}
