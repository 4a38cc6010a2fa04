#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game/replays/StageAttempts.h"
#include "platform/replay/ReplayLog.h"
#include "tests/support/GameHarness.h"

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
    folder_ = fs::temp_directory_path() / ("kestran-kept-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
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
