#pragma once
#include "platform/Window.h"

// The screen's own mode, kept from the start so that whatever the game changes for
// exclusive full screen can be given back, at the latest when the game ends.
class DisplayMode {
 public:
  explicit DisplayMode(platform::Window* window);
  ~DisplayMode();
  DisplayMode(const DisplayMode&) = delete;
  DisplayMode& operator=(const DisplayMode&) = delete;

  // Takes the screen's current mode as the one to give back.
  void Query();
  // Switches the screen to the mode; on a refusal tells the player why and returns false.
  bool Change(int width, int height, int bitsPerPixel);
  // Gives the screen its saved mode back if a change is in force.
  void Restore();

  platform::DisplayInfo savedMode;
  bool changed = false;

 private:
  platform::Window* window_;
};
