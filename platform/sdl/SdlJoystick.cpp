#include "platform/sdl/SdlJoystick.h"

namespace platform {
namespace {
constexpr long kMovePeriodMs = 60;
}

SdlJoystick::~SdlJoystick() {
  if (device_ && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(device_);
}

bool SdlJoystick::Capture() {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return false;
  OpenFirst();
  captured_ = true;
  return true;
}

void SdlJoystick::OpenFirst() {
  if (device_ || SDL_NumJoysticks() < 1) return;
  device_ = SDL_JoystickOpen(0);
  instance_ = device_ ? SDL_JoystickInstanceID(device_) : -1;
}

bool SdlJoystick::attached() const { return device_ && SDL_JoystickGetAttached(device_); }

uint32_t SdlJoystick::Buttons() const {
  uint32_t buttons = 0;
  const int count = SDL_JoystickNumButtons(device_);
  for (int b = 0; b < 3 && b < count; ++b)
    if (SDL_JoystickGetButton(device_, b)) buttons |= 1u << b;
  return buttons;
}

bool SdlJoystick::Read(JoystickState& state) {
  if (!attached()) return false;
  const int axes = SDL_JoystickNumAxes(device_);
  state.x = axes > 0 ? static_cast<uint32_t>(SDL_JoystickGetAxis(device_, 0) + 32768) : 32767;
  state.y = axes > 1 ? static_cast<uint32_t>(SDL_JoystickGetAxis(device_, 1) + 32768) : 32767;
  state.buttons = Buttons();
  return true;
}

bool SdlJoystick::OnEvent(const SDL_Event& e, Message& out) {
  switch (e.type) {
    case SDL_JOYDEVICEADDED:
      OpenFirst();
      return false;
    case SDL_JOYDEVICEREMOVED:
      if (device_ && e.jdevice.which == instance_) {
        SDL_JoystickClose(device_);
        device_ = nullptr;
        instance_ = -1;
        OpenFirst();
      }
      return false;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (!captured_ || !device_ || e.jbutton.which != instance_ || e.jbutton.button > 2) return false;
      out = Message{e.type == SDL_JOYBUTTONDOWN ? kMsgJoy1ButtonDown : kMsgJoy1ButtonUp, Buttons(), 0, 0, 0, 0};
      return true;
    default:
      return false;
  }
}

bool SdlJoystick::MoveDue(long nowMs, Message& out) {
  if (!captured_ || !attached() || nowMs < nextMoveMs_) return false;
  JoystickState s;
  Read(s);
  out = Message{kMsgJoy1Move, s.buttons, static_cast<int64_t>(s.x) | (static_cast<int64_t>(s.y) << 16), 0, 0, 0};
  nextMoveMs_ = nowMs + kMovePeriodMs;
  return true;
}

}  // namespace platform
