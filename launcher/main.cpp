// The launcher: a small window with the banner and two buttons that start the game.
#include <cstdio>
#include <string>

#include "launcher/LauncherApp.h"
#include "platform/messages/MessageBox.h"
#include "platform/system/Spawn.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// The program file's name without folder and extension: the caption of its message boxes.
std::string ProgramName(const char* argv0) {
  std::string name = argv0 && *argv0 ? argv0 : "Launcher";
  name = name.substr(name.find_last_of("/\\") + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name.empty() ? "Launcher" : name;
}

}  // namespace

int main(int, char** argv) {
  platform::SdlPlatform::UseResourceIcons(128, 128);
  platform::SdlPlatform::UseWindowClass("kestran-launcher");  // as its desktop entry is named
  platform::SdlPlatform sdl;
  if (!sdl.ok()) {
    std::fprintf(stderr, "Launcher: no display: %s\n", sdl.error().c_str());
    return 1;
  }
  platform::SetMessageCaption(ProgramName(argv[0]));
  if (!sdl.CreateWindow("KESTRAN LAUNCER")) {
    std::fprintf(stderr, "Launcher: cannot create the window\n");
    return 1;
  }
  const platform::Services services = sdl.services();
  launcher::LauncherApp app(*services.window, *services.queue,
                            [](const std::string& program) { return platform::StartProgram(program); });
  return app.Run();
}
