#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome RunSim(const std::string& arguments) {
  std::string command = "'";
  command.append(KESTRAN_BINARY_DIR).append("/kestran-sim' ").append(arguments).append(" 2>&1");
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
  const int status = pclose(pipe);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines, bool lastBreak = true) {
  std::ofstream out(path);
  for (size_t i = 0; i < lines.size(); ++i) out << lines[i] << (i + 1 < lines.size() || lastBreak ? "\n" : "");
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One run of stage 1 recorded by the headless runner with the ship steered about, in a
// game folder of its own; every test here replays that record or a damaged copy of it.
class ReplayRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!GameHarness::BuiltDataAvailable()) return;
    char pattern[] = "/tmp/kestran-replay-test-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::create_directories(folder_ / "game" / "save");
    // No music: loading is quick, and the failed loads' message boxes go into the record too.
    for (const char* sub : {"pict", "text"})
      fs::create_directory_symlink(fs::path(KESTRAN_GAME_DIR) / sub, folder_ / "game" / sub);
    // The sortie picture stands for five seconds; then the ship is moved and fires.
    WriteLines(folder_ / "input", {"6.0 key down Up", "6.8 key up Up", "7.0 key down Z", "7.2 key down Right",
                                   "8.0 key up Right", "8.1 key up Z"});
    // A first run leaves save/sys behind, so the recorded one starts with a file to take along.
    const std::string common = "--data '" + (folder_ / "game").string() + "' --scene Stage --until 9 --input '" +
                               (folder_ / "input").string() + "'";
    first_ = RunSim(common);
    recorded_ = RunSim(common + " --record '" + (folder_ / "run.log").string() + "'");
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  void SetUp() override {
    if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
    ASSERT_EQ(recorded_.code, 0) << recorded_.output;
    lines_ = ReadLines(folder_ / "run.log");
    ASSERT_GT(lines_.size(), 10u);
  }

  Outcome Replay(const std::vector<std::string>& lines) {
    WriteLines(folder_ / "changed.log", lines);
    return RunSim("--data '" + (folder_ / "game").string() + "' --replay '" + (folder_ / "changed.log").string() + "'");
  }
  // Index of the first line starting with `prefix` at or after `from`.
  size_t Find(const std::string& prefix, size_t from = 0) const {
    for (size_t i = from; i < lines_.size(); ++i)
      if (lines_[i].rfind(prefix, 0) == 0) return i;
    ADD_FAILURE() << "no line " << prefix;
    return lines_.size() - 1;
  }
  // Frames presented before line i; events before line i.
  size_t FramesBefore(size_t i) const {
    size_t frames = 0;
    for (size_t k = 0; k < i; ++k) frames += lines_[k].rfind("present ", 0) == 0;
    return frames;
  }
  size_t EventNumber(size_t i) const { return i - Find("events"); }

  static fs::path folder_;
  static Outcome first_, recorded_;
  std::vector<std::string> lines_;
};

fs::path ReplayRun::folder_;
Outcome ReplayRun::first_, ReplayRun::recorded_;

}  // namespace

TEST_F(ReplayRun, ARecordedRunReplaysFrameForFrame) {
  const size_t frames = FramesBefore(lines_.size());
  ASSERT_GT(frames, 100u);
  EXPECT_NE(Find("save sys "), lines_.size() - 1) << "the run's starting save/sys travels with the record";
  Find("message ");  // the failed music loads' message boxes are part of the run
  EXPECT_EQ(lines_.back(), "end");
  const std::string sysBefore = ReadText(folder_ / "game" / "save" / "sys");

  const Outcome replay = Replay(lines_);
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_NE(replay.output.find("replay: " + std::to_string(frames) + " frames identical"), std::string::npos)
      << replay.output;
  // The replay plays in a folder of its own: the player's save files stay as they were.
  EXPECT_EQ(ReadText(folder_ / "game" / "save" / "sys"), sysBefore);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "game" / "save"), fs::directory_iterator{}), 1);
}

// Closing the window while the music loads: the game returns through its teardown, and
// the record ends as any other. Records from earlier games, which ended the process from
// inside the loading scene right after its pump saw the quit, still replay.
TEST_F(ReplayRun, ARunClosedWhileLoadingReplaysInItsNewAndItsEarlierForm) {
  WriteLines(folder_ / "close", {"0.5 close"});
  const fs::path record = folder_ / "closed.log";
  const Outcome run = RunSim("--data '" + (folder_ / "game").string() + "' --input '" + (folder_ / "close").string() +
                             "' --record '" + record.string() + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("\"event\":\"exit\""), std::string::npos) << "the runner got back: " << run.output;
  const std::vector<std::string> lines = ReadLines(record);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "end");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "exit 0"), 0);
  Outcome replay = Replay(lines);
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_NE(replay.output.find("frames identical"), std::string::npos) << replay.output;

  const auto reposted = std::find(lines.begin(), lines.end(), "post 18 0 0 0 0 0");
  ASSERT_NE(reposted, lines.end());
  std::vector<std::string> earlier(lines.begin(), reposted + 1);
  earlier.push_back("exit 0");
  earlier.push_back("end");
  replay = Replay(earlier);
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_NE(replay.output.find("frames identical"), std::string::npos) << replay.output;
}

// Changed records: the replay stops at the first difference, says where, and exits 1.
TEST_F(ReplayRun, AChangedRecordIsCaughtWhereItDiffers) {
  const size_t upPressed = Find("take 256 38");
  const size_t tick = Find("present ", Find("take 256 39"));  // a frame while Right is held
  size_t lastRead = tick;
  while (lines_[lastRead].rfind("read ", 0) != 0) --lastRead;  // the stick as that frame's tick saw it
  const size_t empty = Find("empty", upPressed);

  struct Case {
    const char* what;
    size_t line;           // the line changed
    std::string becomes;   // its new text
    std::string says;      // where the replay must say the difference lies
  };
  const Case cases[] = {
      {"a frame's hash", tick, "present 0123456789abcdef 1",
       "replay: frame " + std::to_string(FramesBefore(tick)) + " differs"},
      {"the stick pulled down just before a tick", lastRead, "read 1 32767 65535 0",
       "replay: frame " + std::to_string(FramesBefore(tick)) + " differs"},
      {"Up recorded as Down: the game hands the window another key", upPressed, "take 256 40 0 0 0 0",
       "leaves the record at event " + std::to_string(EventNumber(upPressed) + 1) +
           " (line " + std::to_string(upPressed + 2) + ")"},
      {"a quit where the queue was empty", empty, "take 18 0 0 0 0 0",
       "leaves the record at event " + std::to_string(EventNumber(empty) + 1) + " "},
      {"a record that stops short of the game's end", lines_.size() - 41, "end",
       "the record ends at event " + std::to_string(EventNumber(lines_.size() - 41))},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines(lines_.begin(), lines_.begin() + static_cast<long>(c.line));
    lines.push_back(c.becomes);
    if (c.becomes != "end") lines.insert(lines.end(), lines_.begin() + static_cast<long>(c.line) + 1, lines_.end());
    const Outcome replay = Replay(lines);
    EXPECT_EQ(replay.code, 1) << c.what << ": " << replay.output;
    EXPECT_NE(replay.output.find(c.says), std::string::npos) << c.what << ": wanted " << c.says << "\ngot " << replay.output;
  }
}

TEST_F(ReplayRun, AnUnusableRecordIsRefusedBeforeTheGameStarts) {
  {  // cut off mid-run, as when the recording program was killed
    std::vector<std::string> lines(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() / 2));
    const Outcome replay = Replay(lines);
    EXPECT_EQ(replay.code, 2) << replay.output;
    EXPECT_NE(replay.output.find("cut short"), std::string::npos) << replay.output;
  }
  {
    const Outcome replay = RunSim("--replay '" + (folder_ / "missing.log").string() + "'");
    EXPECT_EQ(replay.code, 2) << replay.output;
    EXPECT_NE(replay.output.find("cannot read"), std::string::npos) << replay.output;
  }
}
