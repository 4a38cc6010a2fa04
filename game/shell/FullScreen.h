#pragma once

class Game;

// The two full-screen forms: 1 switches the screen to 640×480 at the chosen colour depth,
// 2 stretches the game over the desktop as it is. The menu commands keep them exclusive.
void EnterFullScreen1(Game& game);
void LeaveFullScreen1(Game& game);
void EnterFullScreen2(Game& game);
void LeaveFullScreen2(Game& game);
