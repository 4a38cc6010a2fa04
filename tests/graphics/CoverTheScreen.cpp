/*
 * Finds two Xlib functions at run time and uses them to put an SDL window at the screen's top-left
 * corner with the given size.
 */
#include "tests/graphics/CoverTheScreen.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

bool CoverTheScreen(SDL_Window* window, int width, int height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // The X library SDL loaded itself: the tests do not link it.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  // RTLD_NOLOAD returns null unless the library is already in the process.
  if (!x11) return false;
  using MoveResize = int (*)(Display*, Window, int, int, unsigned, unsigned);
  using Sync = int (*)(Display*, Bool);
  const auto moveResize = reinterpret_cast<MoveResize>(dlsym(x11, "XMoveResizeWindow"));
  const auto sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
  if (moveResize && sync) {
    moveResize(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
               static_cast<unsigned>(height));
    // Waits until the server has handled the move.
    sync(info.info.x11.display, False);
  }
  dlclose(x11);
  return moveResize && sync;
}
