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
  // Face buttons by where they sit (south is button 1), not by the letters printed on them,
  // which some makes swap.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // Joysticks and, over them, the game-controller layer with its mapping database (and
  // SDL_GAMECONTROLLERCONFIG); without them the game runs on the keyboard alone.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_InitSubSystem(SDL_INIT_JOYSTICK);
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
