/*
 * Shows a recorded stage attempt in the game's window. The record is read and checked, its save
 * files are set out in a temporary folder, and a Game is built on a virtual machine behind a
 * switchboard; PlayStageReplay then runs the stage while ReplayWatch handles window, pace and
 * controls. The watch ends either by returning the verdict or by leaving the process from inside
 * the game, and both ways close the window and remove the folder.
 */
#include "game/replays/WatchReplay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/flow/Game.h"
#include "game/graphics/Pictures.h"
#include "game/replays/StageReplay.h"
#include "game/sound/SoundBank.h"
#include "platform/replay/DataDigest.h"
#include "platform/replay/Player.h"
#include "platform/replay/ReplayWatch.h"
#include "platform/replay/Switchboard.h"
#include "platform/replay/WatchMachine.h"
#include "platform/system/SaveFolder.h"
#include "platform/system/TempFile.h"
#include "platform/text/TextEncoding.h"

namespace fs = std::filesystem;

namespace {

// The save folder the watched game writes to instead of the player's: made with the save files
// the record carries, removed afterwards.
class WatchSaveFolder {
 public:
  ~WatchSaveFolder() { Remove(); }

  bool Make(const platform::replay::ReplayHeader& header, std::string& error) {
    const std::string made = platform::MakeTempFolder("kestran-watch-");
    if (made.empty()) {
      error = "no temporary folder could be made for it";
      return false;
    }
    // Set before anything is written, so that the destructor also clears away a folder that was
    // only partly filled.
    path_ = made;
    std::error_code ec;
    fs::create_directory(path_ / "save", ec);
    for (const auto& [name, bytes] : header.saveFiles) {
      std::ofstream out(path_ / "save" / name, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // A failed file does not stop the loop; the error is kept and judged once after it.
      if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (ec) {
      error = "its save files could not be set out in " + path_.string();
      return false;
    }
    platform::SetSaveFolder((path_ / "save").string());
    return true;
  }

  // May be called repeatedly: the path is cleared at the end, and an empty path returns at once.
  // The leaving callbacks, the normal end and the destructor all rely on this.
  void Remove() {
    if (path_.empty()) return;
    platform::SetSaveFolder("");
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
  }

 private:
  fs::path path_;
};

void Tell(const WatchScreen& screen, const std::string& utf8) {
  std::fprintf(stderr, "KESTRAN: %s\n", utf8.c_str());
  screen.boxes.Show(platform::Utf8ToCp932(utf8));
}

}  // namespace

int WatchReplayFile(const std::string& path, const WatchScreen& screen) {
  platform::replay::ReplayRecord record;
  std::string error;
  if (!platform::replay::ReadReplayFile(path, record, error) || !IsStageReplay(record, error)) {
    Tell(screen, "This replay cannot be watched.\n\n" + error);
    return 2;
  }
  // Other game data is only warned of, since the attempt may still play the same.
  if (record.header.dataDigest != platform::replay::GameDataDigest())
    std::fprintf(stderr, "KESTRAN: the replay was recorded with other game data; it may part from this game\n");
  WatchSaveFolder saves;
  // Must come before the Game is built, so that it finds the record's save files and not the
  // player's.
  if (!saves.Make(record.header, error)) {
    Tell(screen, "This replay cannot be watched: " + error);
    return 2;
  }

  std::string parting;
  int verdict = 1;
  {
    // Asked before the record is moved into the player on the next line.
    const bool recordedWithoutSound = RecordedWithoutSound(record);
    platform::replay::Player player(std::move(record));
    platform::replay::WatchMachine machine(recordedWithoutSound, screen.audio, SoundBank::kSlotCount);
    platform::replay::Switchboard board(machine.services());
    Game game(board.services());
    Picture& backBuffer = BackBuffer();
    backBuffer.Create(640, 480, 24);
    // The game needs a buffer in place before its loading scene; the recorded pixels replace its
    // content when the attempt starts.
    game.backBuffer = &backBuffer;
    game.LoadingScene();

    screen.window.Show();
    platform::replay::ReplayWatch watch(player, screen.queue, screen.window, screen.clock);
    watch.sound = board.services().audio;
    // Leaving and parting end the process from inside the game: the window closes, the private
    // saves go, and a parting is told.
    const auto closeAndClean = [&] {
      screen.window.Close();
      saves.Remove();
      if (!parting.empty()) Tell(screen, "This replay stops here: " + parting + ".");
    };
    watch.onLeave = [&] {
      closeAndClean();
      std::fflush(nullptr);
      // std::exit does not destroy this function's locals, so closeAndClean has to remove the
      // folder beforehand.
      std::exit(0);
    };
    // Only stores the message; it is shown after the window has closed, by closeAndClean or at the
    // end of this function.
    player.onParting = [&](const std::string& message) { parting = message; };
    player.beforeExit = closeAndClean;
    verdict = PlayStageReplay(game, board, player).verdict;
    screen.window.Close();
  }
  // The block above has ended, so the game is destroyed before its save folder goes.
  saves.Remove();
  if (!parting.empty()) Tell(screen, "This replay stops here: " + parting + ".");
  return verdict;
}
