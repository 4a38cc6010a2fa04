#pragma once
#include <SDL.h>

#include "platform/messages/Joystick.h"
#include "platform/messages/Message.h"

namespace platform {

// Joystick 1 is SDL's joystick 0. A pad SDL knows as a game controller (from its mapping
// database, or the player's own mapping in SDL_GAMECONTROLLERCONFIG) is read through that
// layer, so face buttons and the cross key mean the same on every make: the south, east and
// west buttons are buttons 1..3, and the cross key (as the axis ends) or else the left stick
// gives the axes. Any other pad is read raw: axes 0 and 1, buttons 0..2. Axes come out as
// 0..65535. A pad plugged in later is taken up; one pulled out makes reads fail until
// another comes.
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
  // Whether the pad in use is read through the game-controller layer.
  bool known() const { return controller_ != nullptr; }

  // Device arrivals and removals; button changes become messages (true when `out` is one).
  bool OnEvent(const SDL_Event& event, Message& out);
  // While captured and attached, a move message every 60 ms, whether or not the stick moved.
  bool MoveDue(long nowMs, Message& out);
  long NextMoveMs() const { return nextMoveMs_; }

 private:
  void OpenFirst();
  void Open(int deviceIndex);
  void Close();
  uint32_t Buttons() const;
  uint32_t Axis(int rawAxis, SDL_GameControllerAxis stick, SDL_GameControllerButton low,
                SDL_GameControllerButton high) const;

  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* device_ = nullptr;  // the controller's own joystick when there is one
  SDL_JoystickID instance_ = -1;
  bool captured_ = false;
  long nextMoveMs_ = 0;
};

}  // namespace platform
