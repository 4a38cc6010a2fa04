#pragma once

// Held keys and joystick state, read once per loop pass by the stage and the shop.
// The joystick directions are latched: a push stays in force until the stick returns
// to the centre band or is pushed the other way.
struct InputState {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool keyZ = false;
  bool keyX = false;
  bool keyC = false;
  bool enter = false;
  bool joyUp = false;
  bool joyDown = false;
  bool joyLeft = false;
  bool joyRight = false;
  bool button1 = false;
  bool button2 = false;
  bool button3 = false;

  void Clear() { *this = InputState{}; }
};
