#include <emscripten.h>

#include "platform/sdl/SdlWindow.h"

// The window's screen modes in the browser. A page cannot switch the display's mode, so
// both full-screen forms use the browser's full-screen view of the game (the page does it,
// see index.html): the canvas then holds the 640×480 game area alone, scaled to the screen
// by the page, keeping its proportions in full screen 1 and stretched in full screen 2. The
// page always shows true colour: any of the colour depths the settings offer is "changed to"
// at once, and the choice of depth changes nothing that can be seen.
namespace platform {
namespace {

constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;

EM_JS(void, SetPageScreenForm, (int form), {
  if (Module.setScreenForm) Module.setScreenForm(form);
});

}  // namespace

DisplayInfo SdlWindow::CurrentDisplayMode() {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return DisplayInfo{kGameWidth, kGameHeight, 32, 0};
  return DisplayInfo{mode.w, mode.h, 32, mode.refresh_rate};
}

bool SdlWindow::InExclusiveFullScreen() const { return form_ == WindowForm::kExclusiveFullScreen; }

int SdlWindow::ChangeDisplayMode(int, int, int bitsPerPixel) {
  if (!window_) return kDispChangeFailed;
  return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32 ? kDispChangeSuccessful : kDispChangeBadMode;
}

void SdlWindow::RestoreDisplayMode(const DisplayInfo&) {}

void SdlWindow::SetForm(WindowForm form) {
  if (!window_) return;
  menu_.Close();
  form_ = form;
  SDL_SetWindowSize(window_, kGameWidth, kGameHeight + (form == WindowForm::kWindowed ? menu_.Height() : 0));
  SetPageScreenForm(static_cast<int>(form));
  overlayDirty_ = true;
  RestartPacing();
  Render();
}

}  // namespace platform
