#pragma once
#include <SDL.h>

#include "platform/Joystick.h"
#include "platform/Message.h"

namespace platform {

// Joystick 1 is SDL's joystick 0: axes 0 and 1 as 0..65535, buttons 1..3 as bits 0..2.
// A pad plugged in later is taken up; one pulled out makes reads fail until another comes.
class SdlJoystick final : public Joystick {
 public:
  SdlJoystick() = default;
  ~SdlJoystick() override;
  SdlJoystick(const SdlJoystick&) = delete;
  SdlJoystick& operator=(const SdlJoystick&) = delete;

  // Succeeds whenever SDL's joystick support is up, with or without a pad attached.
  bool Capture() override;
  void Release() override { captured_ = false; }
  bool Read(JoystickState& state) override;

  bool captured() const { return captured_; }
  bool attached() const;

  // Device arrivals and removals; button changes become messages (true when `out` is one).
  bool OnEvent(const SDL_Event& event, Message& out);
  // While captured and attached, a move message every 60 ms, whether or not the stick moved.
  bool MoveDue(long nowMs, Message& out);
  long NextMoveMs() const { return nextMoveMs_; }

 private:
  void OpenFirst();
  uint32_t Buttons() const;

  SDL_Joystick* device_ = nullptr;
  SDL_JoystickID instance_ = -1;
  bool captured_ = false;
  long nextMoveMs_ = 0;
};

}  // namespace platform
