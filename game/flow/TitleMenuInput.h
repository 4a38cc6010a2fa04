#pragma once
#include "platform/messages/Joystick.h"
#include "platform/messages/Message.h"

// Single presses as the title menu, the pages and the choices read them: only from the one
// message the pump handed back, so keyboard auto-repeat (the repeat bit) never counts and a
// held stick moves once until it comes back to the centre band.

// A fresh Enter, or joystick button 1 alone going down (buttons 1+2 together do not count).
bool IsSelectPress(const platform::Message& message, platform::Joystick* joystick);

enum class MenuMove { kNone, kNext, kPrevious };

// Fresh Down/Up keys, and the stick's vertical position with a latch: a push beyond the
// edge moves once and latches; the latch opens again strictly inside the centre band.
MenuMove ReadMenuMove(const platform::Message& message, platform::Joystick* joystick, bool& stickLatched);
