#include "platform/sdl/SdlMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

bool CanShowBoxes() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

void SdlMessageBoxes::Show(std::string_view cp932Text) {
  const std::string utf8 = Cp932ToUtf8(cp932Text);
  // A plain OK box: no icon, and so no chime, as the system's boxes without an icon flag.
  if (CanShowBoxes() && SDL_ShowSimpleMessageBox(0, MessageCaption().c_str(), utf8.c_str(), nullptr) == 0)
    return;
  std::fprintf(stderr, "message: %s\n", utf8.c_str());
}

}  // namespace platform
