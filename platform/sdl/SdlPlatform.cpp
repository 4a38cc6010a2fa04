#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

namespace platform {

SdlPlatform::SdlPlatform() {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The game handles the close request itself, like any window message.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  ok_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!ok_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);  // without it the game runs on the keyboard alone
  InstallMessageBoxSink(&messages);
}

SdlPlatform::~SdlPlatform() {
  InstallMessageBoxSink(nullptr);
  if (!ok_) return;
  window.Destroy();
  SDL_Quit();
}

Services SdlPlatform::services() {
  Services s;
  s.queue = &queue;
  s.joystick = &joystick;
  s.window = &window;
  s.desktopDepth = ok_ ? window.CurrentDisplayMode().bitsPerPixel : 32;
  return s;
}

}  // namespace platform
