#include "platform/sdl/SdlWindow.h"

#include <algorithm>

// The window's screen modes on the desktop: SDL's exclusive full screen in a display mode
// of the asked size and depth, and its desktop full screen with the game stretched.
namespace platform {
namespace {

constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;

// Colour depth the way the game counts it: four bytes a pixel is 32 bits, padding included.
int DepthOf(Uint32 format) {
  if (SDL_BYTESPERPIXEL(format) == 4) return 32;
  const int bits = SDL_BITSPERPIXEL(format);
  return bits == 15 ? 16 : bits;
}

}  // namespace

DisplayInfo SdlWindow::CurrentDisplayMode() {
  const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return DisplayInfo{kGameWidth, kGameHeight, 32, 0};
  return DisplayInfo{mode.w, mode.h, DepthOf(mode.format), mode.refresh_rate};
}

bool SdlWindow::InExclusiveFullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN;
}

int SdlWindow::ChangeDisplayMode(int width, int height, int bitsPerPixel) {
  if (!window_) return kDispChangeFailed;
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  SDL_DisplayMode desktop;
  if (!InExclusiveFullScreen() && SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w == width &&
      desktop.h == height && DepthOf(desktop.format) == bitsPerPixel)
    return kDispChangeSuccessful;  // the screen already runs in that mode
  // The smallest mode of that depth that holds the requested size.
  SDL_DisplayMode best{};
  bool found = false;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0 || DepthOf(mode.format) != bitsPerPixel) continue;
    if (mode.w < width || mode.h < height) continue;
    if (!found || mode.w * mode.h < best.w * best.h) best = mode, found = true;
  }
  if (!found) return kDispChangeBadMode;
  if (SDL_SetWindowDisplayMode(window_, &best) != 0) return kDispChangeFailed;
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) return kDispChangeFailed;
  return kDispChangeSuccessful;
}

void SdlWindow::RestoreDisplayMode(const DisplayInfo&) {
  // SDL gives the screen its own mode back as soon as no window holds it exclusively.
  if (InExclusiveFullScreen()) SDL_SetWindowFullscreen(window_, 0);
}

void SdlWindow::SetForm(WindowForm form) {
  if (!window_) return;
  menu_.Close();
  switch (form) {
    case WindowForm::kWindowed:
      if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, kGameWidth, kGameHeight + menu_.Height());
      break;
    case WindowForm::kExclusiveFullScreen:
      if (!InExclusiveFullScreen()) {
        SDL_DisplayMode desktop;
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) SDL_SetWindowDisplayMode(window_, &desktop);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
      }
      break;
    case WindowForm::kDesktopFullScreen:
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      break;
  }
  form_ = form;
  overlayDirty_ = true;
  RestartPacing();  // another mode may refresh at another rate, or keep vsync differently
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  Render();
}

}  // namespace platform
