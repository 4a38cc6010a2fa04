#pragma once
#include <SDL.h>

// A bare X server has no window manager to carry out full screen 2's request for the whole
// screen (SDL already draws at the screen's size): this moves the window over the screen of
// `width` × `height` the way a window manager would. False when the window is not on X11.
bool CoverTheScreen(SDL_Window* window, int width, int height);
