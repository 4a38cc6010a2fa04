#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "platform/sdl/SdlJoystick.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/system/Environment.h"

namespace platform {

void SdlPlatform::UseResourceIcons(int largeId, int smallId) {
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON, std::to_string(largeId).c_str());
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON_SMALL, std::to_string(smallId).c_str());
}

void SdlPlatform::UseWindowClass(const std::string& name) {
  // SDL takes the class from these when it starts its video, else from the program's file
  // name. Set over any inherited value: the launcher's would otherwise pass to the game.
  SetEnvironment("SDL_VIDEO_X11_WMCLASS", name, true);
  SetEnvironment("SDL_VIDEO_WAYLAND_WMCLASS", name, true);
}

struct SdlPlatform::Parts {
  SdlJoystick joystick;
  SdlQueue queue{joystick};
  SdlWindow window{queue};
  SdlMessageBoxes messages;
  std::unique_ptr<AudioDevice> audio;
};

SdlPlatform::SdlPlatform(std::unique_ptr<AudioDevice> audio)
    : parts_(std::make_unique<Parts>()), joystick(parts_->joystick), queue(parts_->queue), window(parts_->window) {
  parts_->audio = std::move(audio);
  // The programs have their own main(); SDL's replacement of it is not used anywhere.
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The game handles the close request itself, like any window message.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  ok_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!ok_) {
    error_ = SDL_GetError();
    return;
  }
  // Face buttons by where they sit (south is button 1), not by the letters printed on them,
  // which some makes swap.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // Joysticks and, over them, the game-controller layer with its mapping database (and
  // SDL_GAMECONTROLLERCONFIG); without them the game runs on the keyboard alone.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  InstallMessageBoxSink(&parts_->messages);
}

SdlPlatform::~SdlPlatform() {
  InstallMessageBoxSink(nullptr);
  parts_->audio.reset();  // closes the mixer, if the sound bank left it open, while SDL still runs
  if (!ok_) return;
  window.Destroy();
  SDL_Quit();
}

Services SdlPlatform::services() {
  Services s;
  s.queue = &queue;
  s.joystick = &joystick;
  s.window = &window;
  s.audio = parts_->audio.get();
  s.desktopDepth = ok_ ? window.CurrentDisplayMode().bitsPerPixel : 32;
  return s;
}

bool SdlPlatform::CreateWindow(const std::string& title) {
  if (window.Create(title)) return true;
  error_ = SDL_GetError();
  return false;
}

void SdlPlatform::StartTimer(int id, long ms) { queue.StartTimer(id, ms); }

void SdlPlatform::OnFileDropped(std::function<void(const std::string& path)> handler) {
  queue.onFileDropped = std::move(handler);
}

MessageBoxSink& SdlPlatform::messageBoxes() { return parts_->messages; }

}  // namespace platform
