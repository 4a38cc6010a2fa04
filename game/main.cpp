// The game program: the window, the single-instance guard and the start of the game.
#include <cstdio>
#include <cstdlib>

#include "game/flow/Game.h"
#include "game/replays/GameVersion.h"
#include "game/replays/WatchReplay.h"
#include "game/resources/Resources.h"
#include "game/shell/GameWindow.h"
#include "game/shell/ShellResources.h"
#include "platform/messages/MessageBox.h"
#include "platform/system/InstanceLock.h"
#include "platform/system/Paths.h"
#include "platform/system/ProgramArguments.h"
#include "platform/system/Spawn.h"
#include "platform/replay/Recorder.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/text/TextEncoding.h"

namespace {

// The replay a player asked to watch: `--replay FILE`, or a file alone, as a desktop's "open
// with" and a drop on the program's icon give it. Empty when the game is to be played.
std::string ReplayToWatch(const std::vector<std::string>& arguments) {
  if (arguments.size() == 2 && arguments[0] == "--replay") return arguments[1];
  if (arguments.size() == 1 && arguments[0].rfind("-", 0) != 0) return arguments[0];
  return {};
}

// A replay dropped on the window is watched beside whatever the window shows: by a second copy
// of the program, which may run beside this one since watching writes nothing.
void WatchDroppedReplay(const std::string& path) {
  const std::string suffix = ".kestran-replay";
  if (path.size() <= suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return;
  if (!platform::StartProgram(platform::SiblingProgram("KESTRAN_640_480"), {"--replay", path}))
    std::fprintf(stderr, "KESTRAN: cannot start a copy of the game to watch %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Named from the folder the game was started in, before it moves to its own.
  const std::string replay = platform::ArgumentFilePath(ReplayToWatch(platform::ProgramArguments(argc, argv)));
  // Data, save files included, are found beside the program when started from elsewhere.
  platform::EnterGameFolder();

  platform::SdlPlatform::UseResourceIcons(107, 108);
  platform::SdlPlatform::UseWindowClass("kestran");  // as its desktop entry is named
  platform::SdlPlatform sdl(platform::MakeSdlAudioDevice());
  if (!sdl.ok()) {
    std::fprintf(stderr, "KESTRAN: no display: %s\n", sdl.error().c_str());
    return 1;
  }
  sdl.OnFileDropped(WatchDroppedReplay);
  // The start script's word for a player who started the game from a menu, where nobody
  // reads a terminal (a broken installation, records that cannot be kept): shown in a box,
  // and this program ends there.
  if (const char* say = std::getenv("KESTRAN_SAY"); say && *say) {
    platform::ShowMessage(platform::Utf8ToCp932(say));
    return 0;
  }
  if (!replay.empty()) {
    // Watching writes nothing the player keeps: no lock, no recording.
    BackBuffer();
    if (!sdl.CreateWindow("KESTRAN replay")) {
      std::fprintf(stderr, "KESTRAN: cannot create the window: %s\n", sdl.error().c_str());
      return 1;
    }
    const platform::Services screen = sdl.services();
    platform::SteadyClock realTime;
    return WatchReplayFile(replay, WatchScreen{*screen.queue, *screen.window, screen.audio, realTime,
                                               sdl.messageBoxes()});
  }
  // Every stage attempt is recorded and kept for the player (save/replays); a whole run can
  // be recorded too, to be replayed headless (kestran-sim --replay).
  platform::replay::Recorder recorder(sdl.services(), &sdl.messageBoxes());
  recorder.StartFromEnvironment("KESTRAN_RECORD", "game");
  recorder.EnableTakes(GameVersion());
  const platform::Services services = recorder.services();

  // Process-wide objects, torn down in reverse: the back buffer (still empty), the game
  // with its settings read or created, and within it the screen's mode as found now.
  BackBuffer();
  platform::InstanceLock lock;
  Game game(services);
  // The loading scene's music goes to the decoder at once: where it can work beside the game,
  // it decodes while the window is made and waits its half second.
  game.PrepareLoadingMusic();

  if (!sdl.CreateWindow("KESTRAN")) {
    std::fprintf(stderr, "KESTRAN: cannot create the window: %s\n", sdl.error().c_str());
    return 1;
  }
  game.window->SetMenu(GameMenu());
  Picture icon;
  if (platform::LoadPng("icons/kestran-48.png", icon)) game.window->SetIcon(icon);
  if (!SetUpGameWindow(game, lock)) return 0;

  // The game starts from the window's own loop half a second after the window appears,
  // and runs inside that timer message until it ends; then the loop sees the quit.
  recorder.Unrecorded([&sdl] { sdl.StartTimer(kStartTimerId, kStartTimerMs); });
  return RunWindowLoop(game);
}
