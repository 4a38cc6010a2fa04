#pragma once
#include "platform/system/InstanceLock.h"

class Game;

// Readies the game's window once it exists (not yet shown): refuses a second running copy on
// the save folder, centres the window, captures the joystick, prepares the black 640×480 back
// buffer, remembers the top-left placement for leaving full screen and shows the window.
// False, the player told why, when the game must not start (another copy uses the save
// folder, or no lock can be had there).
bool SetUpGameWindow(Game& game, platform::InstanceLock& lock, const std::string& saveFolder = "save");

// The window's own message loop, as the program runs it once the window is shown: the
// start timer's message runs the whole game inside it (Game::HandleWindowMessage), and the
// loop ends on the quit message. Returns the exit code, the quit message's.
int RunWindowLoop(Game& game);
