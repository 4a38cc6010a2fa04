/*
 * Turns the message a pump pass handed back into menu actions. Keys are judged from the message
 * alone; for the joystick, the message only triggers a read of the stick's present state. The
 * caller owns the latch and must keep it between calls.
 */
#include "game/flow/TitleMenuInput.h"

namespace {

constexpr uint32_t kStickDownBeyond = 60000;
constexpr uint32_t kStickUpBelow = 5000;
constexpr uint32_t kCentreBandLow = 30000;   // exclusive
constexpr uint32_t kCentreBandHigh = 40000;  // exclusive

bool ReadStick(platform::Joystick* joystick, platform::JoystickState& state) {
  return joystick != nullptr && joystick->Read(state);
}

}  // namespace

bool IsSelectPress(const platform::Message& message, platform::Joystick* joystick) {
  if (platform::IsFreshKeyDown(message, platform::kKeyReturn)) return true;
  platform::JoystickState state;
  // Button 2 held as well makes the mask 3, so the press is refused.
  return message.id == platform::kMsgJoy1ButtonDown && ReadStick(joystick, state) && state.buttons == 1;
}

MenuMove ReadMenuMove(const platform::Message& message, platform::Joystick* joystick, bool& stickLatched) {
  if (platform::IsFreshKeyDown(message, platform::kKeyDown)) return MenuMove::kNext;
  if (platform::IsFreshKeyDown(message, platform::kKeyUp)) return MenuMove::kPrevious;
  platform::JoystickState state;
  if (message.id != platform::kMsgJoy1Move || !ReadStick(joystick, state)) return MenuMove::kNone;
  const uint32_t y = state.y;
  // With the latch open, 65000 moves down once and latches; 20000 then changes nothing, and 35000
  // opens it again.
  if (y > kStickDownBeyond && !stickLatched) {
    stickLatched = true;
    return MenuMove::kNext;
  }
  if (y < kStickUpBelow && !stickLatched) {
    stickLatched = true;
    return MenuMove::kPrevious;
  }
  if (y > kCentreBandLow && y < kCentreBandHigh) stickLatched = false;
  return MenuMove::kNone;
}
