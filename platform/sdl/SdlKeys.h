#pragma once
#include <SDL.h>

namespace platform {

// The game's virtual key code for an SDL key, or 0 for keys the game has no code for.
int VirtualKeyOf(SDL_Keycode key);
// The game's modifier flags for SDL's modifier state.
uint32_t ModifiersOf(Uint16 sdlModifiers);

}  // namespace platform
