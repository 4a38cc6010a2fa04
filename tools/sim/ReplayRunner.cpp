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

#include "platform/system/InstanceLock.h"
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
    path_ = made;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, ec)) {
      if (entry.path().filename() == "save") continue;
      const fs::path link = path_ / entry.path().filename();
      fs::create_symlink(fs::absolute(entry.path()), link, ec);
      // Windows lets only administrators make links: a copy reads the same.
      if (ec) fs::copy(entry.path(), link, fs::copy_options::recursive, ec);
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

// When the recorded game could not open its sound device, the replay's must fail too: the
// game shows the same message box and skips the same pauses.
bool SoundDeviceFailed(const platform::replay::ReplayRecord& record) {
  const std::string failed = platform::replay::ToHex(Sjis("DirectX Musicの初期化に失敗しました。"));
  for (const platform::replay::ReplayEvent& e : record.events)
    if (e.kind == platform::replay::EventKind::kMessage && e.text == failed) return true;
  return false;
}

// The game program's own start, as game/main.cpp does it once the window exists.
void RunGameProgram(platform::Services services) {
  BackBuffer();
  platform::InstanceLock lock;
  Game game(services);
  game.window->SetMenu(GameMenu());
  Picture icon;
  if (platform::LoadPng("icons/kestran-48.png", icon)) game.window->SetIcon(icon);
  if (!SetUpGameWindow(game, lock)) return;
  RunWindowLoop(game);
}

}  // namespace

bool StartRunnerRecording(platform::replay::Recorder& recorder, const RunnerOptions& o) {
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
  const int stage = header.options.count("stage") ? std::atoi(header.options.at("stage").c_str()) : 1;
  if (header.driver != kRunnerDriver && header.driver != kGameDriver) {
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
  ReplayFolder folder;
  if (!folder.Make(o.dataDir, header, error)) {
    std::fprintf(stderr, "kestran-sim: %s\n", error.c_str());
    return 2;
  }
  const bool soundDeviceFailed = SoundDeviceFailed(record);
  const fs::path previousDir = fs::current_path();
  std::error_code entered;
  fs::current_path(folder.path(), entered);
  if (entered) {
    std::fprintf(stderr, "kestran-sim: cannot enter %s\n", folder.path().string().c_str());
    return 2;
  }

  platform::replay::Player player(std::move(record));
  player.audio.failOpen = soundDeviceFailed;
  player.beforeExit = [&folder, &previousDir] {
    std::error_code ec;
    fs::current_path(previousDir, ec);
    folder.Remove();
  };
  player.Install();
  if (player.header().driver == kRunnerDriver) RunGameFlow(player.services(), scene, stage, nullptr);
  else RunGameProgram(player.services());
  const int verdict = player.Finish();
  player.beforeExit();
  return verdict;
}
