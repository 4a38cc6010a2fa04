/*
 * Keeps at most one pad open and offers it both as a state to read and as messages. OnEvent opens
 * and closes the pad as devices come and go and turns button changes into messages, while MoveDue
 * reports the position at intervals. Both build on the same Buttons and Axis helpers, which choose
 * between the controller layer and raw reading by whether controller_ is set. Messages need a
 * prior Capture; Read needs just an attached pad.
 */
#include "platform/sdl/SdlJoystick.h"

namespace platform {
namespace {
constexpr long kMovePeriodMs = 60;
constexpr uint32_t kCentre = 32767;

// Shifts SDL's signed range to start at zero: -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t FromSdlAxis(Sint16 value) { return static_cast<uint32_t>(value + 32768); }
}  // namespace

SdlJoystick::~SdlJoystick() {
  // SDL_Quit may have run before this destructor and closed the devices, so the handles are
  // touched only while the joystick subsystem is still up.
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) Close();
}

bool SdlJoystick::Capture() {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return false;
  OpenFirst();
  captured_ = true;
  return true;
}

void SdlJoystick::OpenFirst() {
  // A pad already in use is kept when another arrives.
  if (device_ || SDL_NumJoysticks() < 1) return;
  Open(0);
}

void SdlJoystick::Open(int index) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_IsGameController(index)) {
    controller_ = SDL_GameControllerOpen(index);
    device_ = controller_ ? SDL_GameControllerGetJoystick(controller_) : nullptr;
  }
  // Also reached when SDL knows the pad but could not open it as a controller; it is then read
  // raw.
  if (!device_) device_ = SDL_JoystickOpen(index);
  instance_ = device_ ? SDL_JoystickInstanceID(device_) : -1;
}

void SdlJoystick::Close() {
  if (controller_) SDL_GameControllerClose(controller_);  // closes its joystick too
  else if (device_) SDL_JoystickClose(device_);
  controller_ = nullptr;
  device_ = nullptr;
  instance_ = -1;
}

bool SdlJoystick::attached() const { return device_ && SDL_JoystickGetAttached(device_); }

// Button n sets bit n-1, so A and X held together give 1 + 4 = 5. The caller makes sure that a
// device is open.
uint32_t SdlJoystick::Buttons() const {
  uint32_t buttons = 0;
  if (controller_) {
    const SDL_GameControllerButton faces[3] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                               SDL_CONTROLLER_BUTTON_X};
    for (int b = 0; b < 3; ++b)
      if (SDL_GameControllerGetButton(controller_, faces[b])) buttons |= 1u << b;
    return buttons;
  }
  const int count = SDL_JoystickNumButtons(device_);
  for (int b = 0; b < 3 && b < count; ++b)
    if (SDL_JoystickGetButton(device_, b)) buttons |= 1u << b;
  return buttons;
}

// One axis: on a known pad the cross key gives the axis ends, so that it moves the game
// exactly as a stick pushed all the way; otherwise the left stick.
uint32_t SdlJoystick::Axis(int rawAxis, SDL_GameControllerAxis stick, SDL_GameControllerButton low,
                           SDL_GameControllerButton high) const {
  if (!controller_) {
    // A pad without this axis reads as centred rather than pushed to an end.
    return SDL_JoystickNumAxes(device_) > rawAxis ? FromSdlAxis(SDL_JoystickGetAxis(device_, rawAxis)) : kCentre;
  }
  const bool toLow = SDL_GameControllerGetButton(controller_, low) != 0;
  const bool toHigh = SDL_GameControllerGetButton(controller_, high) != 0;
  // Both directions at once cancel out, and the stick decides as if neither were pressed.
  if (toLow != toHigh) return toLow ? 0 : 65535;
  return FromSdlAxis(SDL_GameControllerGetAxis(controller_, stick));
}

bool SdlJoystick::Read(JoystickState& state) {
  if (!attached()) return false;
  state.x = Axis(0, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  state.y = Axis(1, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  state.buttons = Buttons();
  return true;
}

bool SdlJoystick::OnEvent(const SDL_Event& e, Message& out) {
  switch (e.type) {
    case SDL_JOYDEVICEADDED:
      OpenFirst();
      return false;
    case SDL_JOYDEVICEREMOVED:
      // For removals `which` is an instance id, comparable with instance_; another pad's removal
      // changes nothing here.
      if (device_ && e.jdevice.which == instance_) {
        Close();
        OpenFirst();
      }
      return false;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // SDL sends raw joystick events for a known pad as well, so they are ignored while
      // controller_ is set; otherwise one press would give two messages.
      if (!captured_ || !device_ || controller_ || e.jbutton.which != instance_ || e.jbutton.button > 2) return false;
      // The message carries the state of all three buttons, not just the one that changed.
      out = Message{e.type == SDL_JOYBUTTONDOWN ? kMsgJoy1ButtonDown : kMsgJoy1ButtonUp, Buttons(), 0, 0, 0, 0};
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!captured_ || !controller_ || e.cbutton.which != instance_) return false;
      if (e.cbutton.button != SDL_CONTROLLER_BUTTON_A && e.cbutton.button != SDL_CONTROLLER_BUTTON_B &&
          e.cbutton.button != SDL_CONTROLLER_BUTTON_X)
        return false;
      out = Message{e.type == SDL_CONTROLLERBUTTONDOWN ? kMsgJoy1ButtonDown : kMsgJoy1ButtonUp, Buttons(), 0, 0, 0, 0};
      return true;
    default:
      return false;
  }
}

bool SdlJoystick::MoveDue(long nowMs, Message& out) {
  if (!captured_ || !attached() || nowMs < nextMoveMs_) return false;
  JoystickState s;
  Read(s);
  // x fills the low 16 bits and y the next 16: x = 65535 with y = 32768 packs to 0x8000FFFF.
  out = Message{kMsgJoy1Move, s.buttons, static_cast<int64_t>(s.x) | (static_cast<int64_t>(s.y) << 16), 0, 0, 0};
  // Counted from now, not from the missed due time, so a late call brings no burst: due at 1060
  // but called at 1075, the next is due at 1135.
  nextMoveMs_ = nowMs + kMovePeriodMs;
  return true;
}

}  // namespace platform
