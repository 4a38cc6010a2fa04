// A kept stage attempt watched as the game program does it (on a virtual screen): it plays to
// its end at the recorded pace, and leaves the player's save folder exactly as it was, though
// the attempt clears the stage (which saves). A file that cannot be watched is told, and that
// is all that happens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/replays/WatchReplay.h"
#include "platform/replay/ReplayLog.h"
#include "platform/system/SaveFolder.h"
#include "platform/virtual/VirtualPlatform.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunnerLog.h"

namespace fs = std::filesystem;

namespace {

std::string WatchedBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file below a folder, by its path there, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) contents[fs::relative(e.path(), folder).string()] = WatchedBytes(e.path());
  return contents;
}

// The screen a watch shows on, with real time on a clock of its own, and a private
// temporary folder (where a watch keeps its saves) to see that nothing is left there.
struct WatchScreenFixture : ::testing::Test {
  platform::VirtualClock real;
  platform::VirtualJoystick stick;
  platform::VirtualQueue keys{real, stick};
  platform::VirtualWindow window{keys};
  platform::RecordingMessageBoxes boxes;
  fs::path temp;
  // Where each system looks for its temporary folder: TMPDIR, or TMP and TEMP on Windows.
  static constexpr const char* kTempVariables[] = {"TMPDIR", "TMP", "TEMP"};
  std::map<std::string, std::string> previousTemp;

  void SetUp() override {
    keys.idleStepMs = 0;
    char pattern[] = "/tmp/kestran-watch-test-XXXXXX";
    temp = mkdtemp(pattern);
    for (const char* name : kTempVariables) {
      if (const char* value = std::getenv(name)) previousTemp[name] = value;
      setenv(name, temp.string().c_str(), 1);
    }
  }
  void TearDown() override {
    for (const char* name : kTempVariables) {
      if (previousTemp.count(name)) setenv(name, previousTemp[name].c_str(), 1);
      else unsetenv(name);
    }
    std::error_code ec;
    fs::remove_all(temp, ec);
  }
  int Watch(const fs::path& file) {
    return WatchReplayFile(file.string(), WatchScreen{keys, window, nullptr, real, boxes});
  }
};

// One kept attempt for the suite: the autopilot clears the stage in the headless runner.
struct WatchedAttempt : WatchScreenFixture {
  static void SetUpTestSuite() {
    if (!GameHarness::BuiltDataAvailable()) return;
    char pattern[] = "/tmp/kestran-kept-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::create_directories(folder_ / "save");
    for (const char* sub : {"pict", "music", "text"})
      fs::create_directory_symlink(fs::path(KESTRAN_GAME_DIR) / sub, folder_ / sub);
    std::string output;
    ::RunSim("--data '" + folder_.string() + "' --scene Stage --autopilot --keep-attempts", output);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  void SetUp() override {
    if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
    ASSERT_TRUE(fs::exists(kept())) << "the runner kept no attempt";
    WatchScreenFixture::SetUp();
  }
  static fs::path kept() { return folder_ / "save" / "replays" / "best-stage1.kestran-replay"; }
  static fs::path folder_;
};
fs::path WatchedAttempt::folder_;

TEST_F(WatchedAttempt, PlaysToItsEndAtTheRecordedPaceAndLeavesThePlayersSavesAsTheyWere) {
  GameHarness player;
  player.UseBuiltData();
  // A player's folder with saves of its own, none of which the stage would leave as they are.
  WriteBytes(player.folder / "save" / "sys", WatchedBytes(folder_ / "save" / "sys").substr(0, 20) + "own settings");
  WriteBytes(player.folder / "save" / "clear", std::string("\x07\0\0\0", 4));
  WriteBytes(player.folder / "save" / "replays" / "attempt-000009.kestran-replay", "the player's own");
  const auto before = Contents(player.folder / "save");

  platform::replay::ReplayRecord record;
  std::string error;
  ASSERT_TRUE(platform::replay::ReadReplayFile(kept().string(), record, error)) << error;
  long firstMs = -1, lastMs = 0;
  for (const auto& e : record.events)
    if (e.kind == platform::replay::EventKind::kNow) {
      if (firstMs < 0) firstMs = static_cast<long>(e.numbers[0]);
      lastMs = static_cast<long>(e.numbers[0]);
    }

  EXPECT_EQ(Watch(kept()), 0);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_TRUE(window.shown);
  EXPECT_FALSE(window.open) << "the window closes when the attempt ends";
  EXPECT_GT(window.frameHashes.size(), 1000u);
  // At 1× the watch takes as long as the attempt did.
  EXPECT_GE(real.NowMs(), lastMs - firstMs);
  EXPECT_LE(real.NowMs(), lastMs - firstMs + 1000);

  EXPECT_EQ(Contents(player.folder / "save"), before);
  EXPECT_EQ(platform::SaveFolder(), "save");
  EXPECT_TRUE(fs::is_empty(temp)) << "the watch's own save folder was left behind";
}

TEST_F(WatchScreenFixture, AFileThatCannotBeWatchedIsToldAndNothingElseHappens) {
  GameHarness player;
  const std::string stageHeader = "kestran-replay 2\ndriver stage\nstate stage 1\nevents\nnow 0\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"foreign", "\x89PNG\r\n\x1a\n not a replay at all"},
      {"cut", stageHeader},
      {"newer", "kestran-replay 9\ndriver stage\nevents\nend\n"},
      {"a whole run", "kestran-replay 2\ndriver runner\nevents\nnow 0\nend\n"},
      {"missing", ""},
  };
  for (const auto& c : cases) {
    boxes.texts.clear();
    const fs::path file = player.folder / (std::string(c.what) + ".kestran-replay");
    if (!c.bytes.empty()) WriteBytes(file, c.bytes);
    EXPECT_EQ(Watch(file), 2) << c.what;
    ASSERT_EQ(boxes.texts.size(), 1u) << c.what;
    EXPECT_NE(boxes.texts[0].find("This replay cannot be watched."), std::string::npos) << boxes.texts[0];
    EXPECT_GT(boxes.texts[0].size(), std::string("This replay cannot be watched.\n\n").size() + 5) << c.what;
  }
  EXPECT_FALSE(window.shown);
  EXPECT_TRUE(window.frameHashes.empty());
  EXPECT_EQ(real.NowMs(), 0);
  EXPECT_TRUE(fs::is_empty(player.folder / "save"));
  EXPECT_TRUE(fs::is_empty(temp));
}

}  // namespace
