#pragma once
#include "platform/Services.h"
#include "platform/sdl/SdlJoystick.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

// The real machine: SDL's video and joystick support (audio is opened by the sound bank),
// the queue, joystick 1, the window (created later with CreateWindow) and message boxes,
// installed program-wide for the object's lifetime.
class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  // Where the program's resources hold icons (Windows), the window takes them by number;
  // call before constructing. Elsewhere the icon comes from Window::SetIcon alone.
  static void UseResourceIcons(int largeId, int smallId);
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when SDL's video could not start (the reason is in error()).
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  Services services();

  SdlJoystick joystick;
  SdlQueue queue{joystick};
  SdlWindow window{queue};
  SdlMessageBoxes messages;

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace platform
