/*
 * Plays a record back against the game and returns the verdict as an exit code. RunReplay checks
 * the record first, then builds a temporary game folder, makes it the current folder and starts
 * the game in the way the record's driver names: a stage attempt, the runner's start or the game
 * program's start. A Player made from the record stands in for the platform and judges the run.
 * StartRunnerRecording is the other end: it stores the scene and stage options that RunReplay
 * later reads back.
 */
#include "tools/sim/ReplayRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/flow/Game.h"
#include "game/resources/Resources.h"
#include "game/resources/Texts.h"
#include "game/shell/GameWindow.h"
#include "game/shell/ShellResources.h"

#include "game/replays/GameVersion.h"
#include "game/replays/StageReplay.h"
#include "platform/replay/DataDigest.h"
#include "platform/replay/Switchboard.h"
#include "platform/system/InstanceLock.h"
#include "platform/virtual/VirtualPlatform.h"
#include "platform/system/TempFile.h"
#include "platform/replay/Player.h"
#include "platform/replay/Recorder.h"
#include "tools/sim/GameFlow.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRunnerDriver = "runner";  // the headless runner's own start
constexpr const char* kGameDriver = "game";      // the game program's start (game/main.cpp)

// A game folder for the replay: the data folder's contents linked in, and save/ as the
// recorded run found it, so the replay neither reads nor changes the player's own files.
class ReplayFolder {
 public:
  ~ReplayFolder() { Remove(); }

  bool Make(const fs::path& dataDir, const platform::replay::ReplayHeader& header, std::string& error) {
    const std::string made = platform::MakeTempFolder("kestran-replay-");
    if (made.empty()) {
      error = "cannot make a temporary folder";
      return false;
    }
    // Set before anything is linked, so the destructor also removes a folder that was only half
    // filled.
    path_ = made;
    std::error_code ec;
    // If the data folder cannot be opened, the loop runs zero times and ec carries the reason to
    // the check after it.
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, ec)) {
      // A link to save/ would let the replay write into the player's own files; a real folder is
      // made below instead.
      if (entry.path().filename() == "save") continue;
      const fs::path link = path_ / entry.path().filename();
      // The target must be absolute: a relative one would be looked up from the temporary folder,
      // not from the current one.
      fs::create_symlink(fs::absolute(entry.path()), link, ec);
      // Windows lets only administrators make links: a copy reads the same.
      if (ec) fs::copy(entry.path(), link, fs::copy_options::recursive, ec);
      // A copy that succeeds clears ec, so a refused link alone does not end the loop.
      if (ec) break;
    }
    if (ec) {
      error = "cannot use the data folder " + dataDir.string() + ": " + ec.message();
      return false;
    }
    fs::create_directory(path_ / "save", ec);
    for (const auto& [name, bytes] : header.saveFiles) {
      std::ofstream out(path_ / "save" / name, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        error = "cannot write save/" + name + " for the replay";
        return false;
      }
    }
    return true;
  }

  // Clears path_ so that a second call does nothing: RunReplay removes the folder through
  // beforeExit, and the destructor calls this again. remove_all deletes links themselves and not
  // what they point to, so the data folder keeps its contents.
  void Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
  }

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The game program's own start, as game/main.cpp does it once the window exists.
void RunGameProgram(platform::Services services) {
  BackBuffer();
  platform::InstanceLock lock;
  Game game(services);
  game.window->SetMenu(GameMenu());
  Picture icon;
  if (platform::LoadPng("icons/kestran-48.png", icon)) game.window->SetIcon(icon);
  // When the set-up refuses, the window loop is not entered and the caller goes straight on to the
  // player's verdict.
  if (!SetUpGameWindow(game, lock)) return;
  RunWindowLoop(game);
}

// A kept stage attempt: the game loads on the virtual platform, then the record's player
// answers it for the attempt.
int PlayStageAttempt(platform::replay::Player& player, bool verify) {
  const platform::replay::ReplayHeader& header = player.header();
  const std::string dataDigest = platform::replay::GameDataDigest();
  // Other game data is reported but does not stop the replay; the verdict comes from playing the
  // attempt.
  const bool sameData = header.dataDigest == dataDigest;
  if (!sameData)
    std::fprintf(stderr, "replay: recorded with other game data (%s; this game's is %s)\n",
                 header.dataDigest.empty() ? "not said" : header.dataDigest.c_str(), dataDigest.c_str());
  platform::VirtualPlatform machine;
  // Set before the game is built and loaded, so that loading meets the same sound device failure
  // as the record says.
  machine.audio.failOpen = player.audio.failOpen;
  // The game keeps the board's services throughout. The board starts on the virtual machine for
  // the loading scene, and PlayStageReplay gets both board and player for the attempt.
  platform::replay::Switchboard board(machine.services());
  Game game(board.services());
  Picture& backBuffer = BackBuffer();
  backBuffer.Create(640, 480, 24);
  game.backBuffer = &backBuffer;
  game.LoadingScene();
  const StageReplayOutcome outcome = PlayStageReplay(game, board, player);
  if (verify && outcome.verdict == 0) {
    std::printf("verified: score %lld, %s, %zu frames in %s; recorded by %s, played the same by %s%s\n",
                static_cast<long long>(outcome.score), outcome.cleared ? "stage cleared" : "not cleared",
                outcome.frames, player.PlayedTime().c_str(),
                header.gameVersion.empty() ? "an unnamed version" : header.gameVersion.c_str(), GameVersion(),
                sameData ? "" : " (with other game data)");
  }
  return outcome.verdict;
}

}  // namespace

bool StartRunnerRecording(platform::replay::Recorder& recorder, const RunnerOptions& o) {
  // The stage is stored in every record, the scene only when one was given; RunReplay reads a
  // missing scene as empty, which leaves the game's own starting scene.
  std::map<std::string, std::string> options{{"stage", std::to_string(o.stage)}};
  if (!o.scene.empty()) options["scene"] = o.scene;
  std::string error;
  if (!recorder.Start(o.recordFile, kRunnerDriver, options, error)) {
    std::fprintf(stderr, "kestran-sim: %s\n", error.c_str());
    return false;
  }
  return true;
}

int RunReplay(const RunnerOptions& o) {
  platform::replay::ReplayRecord record;
  std::string error;
  if (!platform::replay::ReadReplayFile(o.replayFile, record, error)) {
    std::fprintf(stderr, "kestran-sim: %s\n", error.c_str());
    return 2;
  }
  const platform::replay::ReplayHeader& header = record.header;
  const std::string scene = header.options.count("scene") ? header.options.at("scene") : "";
  // A missing stage means 1. Text that is not a number gives 0, which the range check below
  // refuses for the runner's records, the only ones that use this value.
  const int stage = header.options.count("stage") ? std::atoi(header.options.at("stage").c_str()) : 1;
  const bool stageAttempt = header.driver == "stage";
  if (stageAttempt && !IsStageReplay(record, error)) {
    std::fprintf(stderr, "kestran-sim: %s: %s\n", o.replayFile.c_str(), error.c_str());
    return 2;
  }
  if (o.verify && !stageAttempt) {
    std::fprintf(stderr, "kestran-sim: %s: only a kept stage attempt proves a score; this is a record of a whole run\n",
                 o.replayFile.c_str());
    return 2;
  }
  if (!stageAttempt && header.driver != kRunnerDriver && header.driver != kGameDriver) {
    std::fprintf(stderr, "kestran-sim: %s: unknown driver '%s'\n", o.replayFile.c_str(), header.driver.c_str());
    return 2;
  }
  if (header.driver == kRunnerDriver && (stage < 1 || stage > 6)) {
    std::fprintf(stderr, "kestran-sim: %s: bad stage option\n", o.replayFile.c_str());
    return 2;
  }
  if (!fs::is_directory(o.dataDir)) {
    std::fprintf(stderr, "kestran-sim: no data folder %s\n", o.dataDir.c_str());
    return 2;
  }
  // Declared before the player, so it outlives the player's beforeExit, which refers to it.
  ReplayFolder folder;
  if (!folder.Make(o.dataDir, header, error)) {
    std::fprintf(stderr, "kestran-sim: %s\n", error.c_str());
    return 2;
  }
  // Taken now because the record is moved into the player below. For the same reason the later
  // code asks player.header() and no longer uses header.
  const bool soundDeviceFailed = RecordedWithoutSound(record);
  // The replay file and the data folder are both used before the current folder changes, so
  // relative paths to them still work.
  const fs::path previousDir = fs::current_path();
  std::error_code entered;
  fs::current_path(folder.path(), entered);
  if (entered) {
    std::fprintf(stderr, "kestran-sim: cannot enter %s\n", folder.path().string().c_str());
    return 2;
  }

  platform::replay::Player player(std::move(record));
  player.audio.failOpen = soundDeviceFailed;
  // Steps out of the folder before deleting it, since some systems refuse to remove a current
  // folder.
  player.beforeExit = [&folder, &previousDir] {
    std::error_code ec;
    fs::current_path(previousDir, ec);
    folder.Remove();
  };
  int verdict;
  if (stageAttempt) {
    verdict = PlayStageAttempt(player, o.verify);
  } else {
    // In a whole run the player answers from the very start, so it is installed before the game is
    // built, and Finish gives the verdict once the game has returned.
    player.Install();
    // No starting callback is passed: the live run sets its virtual clock there, while a replay
    // takes its clock readings from the record.
    if (player.header().driver == kRunnerDriver) RunGameFlow(player.services(), scene, stage, nullptr);
    else RunGameProgram(player.services());
    verdict = player.Finish();
  }
  player.beforeExit();
  return verdict;
}
