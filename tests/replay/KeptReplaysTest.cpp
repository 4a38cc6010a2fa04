#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/replays/StageAttempts.h"
#include "platform/replay/ReplayLog.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunnerLog.h"

namespace fs = std::filesystem;
using platform::replay::ReplayRecord;

namespace {

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own for the test, entered while it runs: the kept replays go below it.
class InFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kestran-kept-XXXXXX";
    folder_ = mkdtemp(pattern);
    saved_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path folder_, saved_;
};

std::string AttemptRecord(int64_t score) {
  ReplayRecord record;
  record.header.driver = "stage";
  record.header.result = {{"score", std::to_string(score)}};
  return platform::replay::FormatRecord(record);
}

int64_t KeptScore(const fs::path& file) {
  ReplayRecord record;
  std::string error;
  if (!platform::replay::ReadReplayFile(file.string(), record, error)) return -1;
  return std::stoll(record.header.result.at("score"));
}

}  // namespace

using KeptReplays = InFolder;

// Seven attempts: the newest five stay, numbered in the order they came, and the best is the
// highest score's, kept when a lower one comes after it. A best file that no longer reads is
// replaced by the next attempt, whatever its score.
TEST_F(KeptReplays, TheNewestFiveAndTheBestScoringOneAreKept) {
  const int64_t scores[] = {100, 300, 200, 50, 400, 10, 20};
  for (int64_t score : scores) ASSERT_TRUE(KeepStageReplay(AttemptRecord(score), score));

  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kReplayFolder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"attempt-000003.kestran-replay", "attempt-000004.kestran-replay",
                                              "attempt-000005.kestran-replay", "attempt-000006.kestran-replay",
                                              "attempt-000007.kestran-replay", "best-stage1.kestran-replay"}));
  EXPECT_EQ(KeptScore(fs::path(kReplayFolder) / "attempt-000007.kestran-replay"), 20);
  EXPECT_EQ(KeptScore(kBestReplay), 400);

  std::ofstream(kBestReplay, std::ios::binary | std::ios::trunc) << "\x1f\x8b damaged";
  ASSERT_TRUE(KeepStageReplay(AttemptRecord(5), 5));
  EXPECT_EQ(KeptScore(kBestReplay), 5);
  EXPECT_TRUE(fs::exists(fs::path(kReplayFolder) / "attempt-000008.kestran-replay"));
  EXPECT_FALSE(fs::exists(fs::path(kReplayFolder) / "attempt-000003.kestran-replay"));
}

// What an attempt starts from, taken from one game and set in another, leaves the second as
// the first was: the settings record, the window's forms and the back buffer the stage's first
// frames blend over (what the story left there). A start that is not whole changes nothing.
TEST(StageStart, TakenFromOneGameSetsAnotherAsItWas) {
  GameHarness recorded;
  Game& from = recorded.MakeGame();
  from.settings.points = 1234;
  from.settings.bestScores[0][0] = 99000;
  from.fullScreen2On = true;
  from.windowedPlacement = {10, 20, 646, 525};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) from.backBuffer->At(x, y) = static_cast<uint32_t>(x * 31 + y * 7);
  const StageStartState state = TakeStageStartState(from);
  const uint64_t drawn = platform::VirtualWindow::Hash(*from.backBuffer);

  GameHarness replaying;
  Game& to = replaying.MakeGame();
  Picture own;  // harnesses share the program's back buffer: this game gets one of its own
  own.Create(640, 480, 24);
  to.backBuffer = &own;
  std::string error;
  ASSERT_TRUE(SetStageStartState(to, state, error)) << error;
  EXPECT_EQ(to.settings.points, 1234);
  EXPECT_EQ(to.settings.bestScores[0][0], 99000);
  EXPECT_TRUE(to.fullScreen2On);
  EXPECT_EQ(to.windowedPlacement, from.windowedPlacement);
  EXPECT_EQ(platform::VirtualWindow::Hash(*to.backBuffer), drawn);

  GameHarness untouched;
  Game& kept = untouched.MakeGame();
  const auto before = kept.settings.ToBytes();
  for (const char* damaged : {"backbuffer", "settings", "placement"}) {
    StageStartState broken = state;
    broken[damaged] = broken[damaged].substr(0, broken[damaged].size() / 2);
    EXPECT_FALSE(SetStageStartState(kept, broken, error)) << damaged;
    EXPECT_EQ(kept.settings.ToBytes(), before) << damaged;
    EXPECT_FALSE(kept.fullScreen2On) << damaged;
  }
}

// Where the replays cannot go, the attempt is said lost and nothing else is harmed.
TEST_F(KeptReplays, AnAttemptThatCannotBeKeptIsToldFalse) {
  fs::create_directories("save");
  std::ofstream("save/replays") << "a file where the folder should be";
  EXPECT_FALSE(KeepStageReplay(AttemptRecord(100), 100));
  EXPECT_EQ(FileBytes("save/replays"), "a file where the folder should be");
}

// A stage attempt played by the headless runner as the game plays it: kept when the window
// closes on it, then proved by --verify with the figures the run had; the same file with one
// input changed stops at that moment with the player's words; a record of a whole run or a
// damaged file is refused before anything plays.
class KeptAttempt : public InFolder {
 protected:
  void SetUp() override {
    if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
    InFolder::SetUp();
    fs::create_directories("game/save");
    for (const char* sub : {"pict", "text", "music"})
      fs::create_directory_symlink(fs::path(KESTRAN_GAME_DIR) / sub, fs::path("game") / sub);
    // The sortie stands for five seconds; then the ship climbs, fires and turns.
    std::ofstream("input") << "6.0 key down Up\n6.8 key up Up\n7.0 key down Z\n7.2 key down Right\n"
                              "9.0 key up Right\n9.1 key up Z\n";
    std::string output;
    ASSERT_EQ(RunSim("--data game --scene Stage --until 11 --input input --keep-attempts", output), 0) << output;
    for (const RunnerEvent& e : ParseRunnerLog(output))
      if (e.Is("write") && e.Field("file").rfind("save/replays/attempt-", 0) == 0) keptLine_ = e.line;
  }
  std::string Verify(const std::string& file, int& code) {
    std::string output;
    code = RunSim("--data game --verify '" + file + "' 2>&1", output);
    return output;
  }
  static std::string Rewritten(const std::string& packed, const std::function<void(std::string&)>& change) {
    ReplayRecord record;
    std::string error;
    if (!platform::replay::ParseReplayBytes(packed, record, error)) return {};
    std::string text = platform::replay::FormatRecord(record);
    change(text);
    return platform::replay::CompressRecord(text);
  }
  std::string keptLine_;
};

TEST_F(KeptAttempt, IsKeptProvedAndAChangedOneStopsWhereItParts) {
  const fs::path kept = fs::path("game") / kReplayFolder / "attempt-000001.kestran-replay";
  ASSERT_TRUE(fs::exists(kept)) << "the runner said: " << keptLine_;
  EXPECT_TRUE(fs::exists(fs::path("game") / kBestReplay));
  const std::string saveBefore = FileBytes("game/save/sys");

  int code = -1;
  std::string said = Verify(kept.string(), code);
  EXPECT_EQ(code, 0) << said;
  EXPECT_NE(said.find("verified: score "), std::string::npos) << said;
  EXPECT_NE(said.find("not cleared"), std::string::npos) << said;
  EXPECT_EQ(FileBytes("game/save/sys"), saveBefore) << "verifying touched the save folder";

  const std::string packed = FileBytes(kept);
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    int code;
    const char* says;
  } cases[] = {
      {"Right pressed as Left", [](std::string& t) { t.replace(t.find("take 256 39"), 11, "take 256 37"); }, 1,
       "; from 0:06 this version plays differently"},
      {"other game data", [](std::string& t) { t.replace(t.find("\ndata ") + 6, 16, "0000000000000000"); }, 0,
       "(with other game data)"},
      {"a record of a whole run", [](std::string& t) { t.replace(t.find("driver stage"), 12, "driver runner"); }, 2,
       "only a kept stage attempt proves a score"},
      {"a stage this game does not have", [](std::string& t) { t.replace(t.find("state stage 1"), 13, "state stage 4"); },
       2, "the record is of stage 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream("changed.kestran-replay", std::ios::binary | std::ios::trunc) << Rewritten(packed, c.change);
    said = Verify("changed.kestran-replay", code);
    EXPECT_EQ(code, c.code) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
  std::ofstream("cut.kestran-replay", std::ios::binary) << packed.substr(0, packed.size() / 3);
  said = Verify("cut.kestran-replay", code);
  EXPECT_EQ(code, 2) << said;
  EXPECT_NE(said.find("cut short"), std::string::npos) << said;
}
