#pragma once

// Menu and accelerator command numbers of the game window.
enum Command : int {
  kCmdAbout = 104,
  kCmdExit = 105,
  kCmdMessageSkip = 32774,
  kCmdFullScreen1 = 32790,
  kCmdFullScreen2 = 32792,
  kCmdDisplaySettings = 32794,
};

// The one-shot start timer.
constexpr int kStartTimerId = 2;
constexpr int kStartTimerMs = 500;
