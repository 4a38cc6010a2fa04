#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <string>

namespace platform {

void SdlPlatform::UseResourceIcons(int largeId, int smallId) {
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON, std::to_string(largeId).c_str());
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON_SMALL, std::to_string(smallId).c_str());
}

SdlPlatform::SdlPlatform() {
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
