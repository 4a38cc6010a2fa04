#pragma once
#include <functional>

#include "game/flow/Game.h"

// The scenes' fade clock. Time is the process clock, read as seconds since the fade began
// and held at `seconds` once reached; one pump and one frame per loop pass, as fast as the
// loop runs. The last pass always has t == seconds, so a fade always ends on full opacity.

// Pumps, calls drawFrame(opacity = trunc(255 × t / seconds)) and presents, pass after pass,
// until t reaches `seconds`. False when the pump reports quit.
bool RunFade(Game& game, double seconds, const std::function<void(int opacity)>& drawFrame);

// The same clock without drawing or presenting: pumps until `seconds` have passed (at least
// once, so a zero or negative time returns after one pump). False on quit.
bool WaitPumping(Game& game, double seconds);

// Fade from `from` to `to` over 1 s: each frame draws `from` whole over the full screen at
// 255, then `to` whole over the full screen at the fade's opacity.
bool FadeBetween(Game& game, const Picture& from, const Picture& to);

// Copies the back buffer into `snapshot`, made afresh as a 640×480 32-bit picture.
void TakeSnapshot(const Picture& backBuffer, Picture& snapshot);

// The full-screen rectangle of the back buffer, and a picture's own rectangle.
inline Rect ScreenRect() { return MakeRect(0, 0, 640, 480); }
inline Rect WholeRect(const Picture& picture) { return MakeRect(0, 0, picture.Width(), picture.Height()); }
