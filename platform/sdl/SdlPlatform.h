#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/messages/MessageBox.h"
#include "platform/Services.h"

namespace platform {

class SdlJoystick;
class SdlQueue;
class SdlWindow;

// The real machine through SDL: the queue, joystick 1, the window (created later with
// CreateWindow), the audio device it is given (SDL_mixer's, from SdlAudio.h, opened by the
// sound bank; none for a program without sound) and message boxes, installed program-wide
// for the object's lifetime. This header shows nothing of SDL, so a program's main needs no
// SDL to start the game; tests that reach into SDL include the headers of the parts
// (SdlWindow.h, SdlQueue.h, SdlJoystick.h).
class SdlPlatform {
 public:
  explicit SdlPlatform(std::unique_ptr<AudioDevice> audio = nullptr);
  ~SdlPlatform();
  // Where the program's resources hold icons (Windows), the window takes them by number;
  // call before constructing. Elsewhere the icon comes from Window::SetIcon alone.
  static void UseResourceIcons(int largeId, int smallId);
  // The window's class (X11's WM_CLASS, Wayland's app id), by which docks and task bars match
  // the running program to its desktop entry; call before constructing.
  static void UseWindowClass(const std::string& name);
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when SDL's video could not start (the reason is in error()).
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  Services services();

  // Creates the window, hidden; false (with the reason in error()) when it cannot.
  bool CreateWindow(const std::string& title);
  // A one-shot timer message (kMsgTimer with this id) after `ms`.
  void StartTimer(int id, long ms);
  // A file dropped on the window (its UTF-8 path): handed here, never to the game.
  void OnFileDropped(std::function<void(const std::string& path)> handler);
  // Where message boxes go on this machine.
  MessageBoxSink& messageBoxes();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool ok_ = false;
  std::string error_;

 public:
  SdlJoystick& joystick;
  SdlQueue& queue;
  SdlWindow& window;
};

}  // namespace platform
