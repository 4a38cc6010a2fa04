#pragma once
#include "game/flow/Input.h"

// The shop's list cursor over rows 0..9. A held direction moves it once; each new press
// moves it again. Up wins when both are held. The cursor stops at the ends, but the press
// still counts (the cursor sound plays).
class ShopCursor {
 public:
  static constexpr int kLastRow = 9;

  // Applies one pass of held input; true when a new press was taken (play the cursor sound).
  bool Step(const InputState& input) {
    if (input.up || input.joyUp) {
      const bool pressed = !upHeld_;
      if (pressed && row_ > 0) --row_;
      upHeld_ = true;
      downHeld_ = false;
      return pressed;
    }
    if (input.down || input.joyDown) {
      const bool pressed = !downHeld_;
      if (pressed && row_ < kLastRow) ++row_;
      downHeld_ = true;
      upHeld_ = false;
      return pressed;
    }
    upHeld_ = downHeld_ = false;
    return false;
  }

  int row() const { return row_; }

 private:
  int row_ = 0;
  bool upHeld_ = false;
  bool downHeld_ = false;
};
