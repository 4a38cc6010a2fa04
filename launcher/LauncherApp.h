#pragma once
#include <functional>
#include <string>
#include <utility>

#include "platform/messages/MessageQueue.h"
#include "platform/Window.h"

namespace launcher {

// Where the launcher's window goes on a screen of this size: centred.
platform::WindowPlacement CentredPlacement(int screenWidth, int screenHeight);

// Starts a program by path; the result is not looked at (a failed launch closes the
// launcher like a successful one).
using ProgramStarter = std::function<bool(const std::string& path)>;

// The launcher's one life: set the window up, show the dialog, wait for a choice, start
// the chosen program and end. The window is created (hidden) by the caller.
class LauncherApp {
 public:
  LauncherApp(platform::Window& window, platform::MessageQueue& queue, ProgramStarter start)
      : window_(window), queue_(queue), start_(std::move(start)) {}

  // The program's exit code: 0 however the launcher ends, failures included.
  int Run();

 private:
  platform::Window& window_;
  platform::MessageQueue& queue_;
  ProgramStarter start_;
};

}  // namespace launcher
