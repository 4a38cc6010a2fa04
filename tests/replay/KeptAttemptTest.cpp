/*
 * Drives the headless runner inside a temporary game folder and judges it by exit code, printed
 * text and the files it leaves. SetUp builds that folder and plays one eleven-second stage run, so
 * the test body starts with an attempt already on disk. The body verifies that file untouched,
 * then edited copies that were unpacked, changed as text and packed again, and last a truncated
 * copy. Paths are relative, so all of it depends on the folder SetUp enters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "game/replays/StageAttempts.h"
#include "platform/replay/ReplayLog.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunnerLog.h"

namespace fs = std::filesystem;
using platform::replay::ReplayRecord;

namespace {

// Reads in binary so packed bytes arrive unchanged. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string AttemptFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// A stage attempt played by the headless runner as the game plays it: kept when the window
// closes on it, then proved by --verify with the figures the run had; the same file with one
// input changed stops at that moment with the player's words; a record of a whole run or a
// damaged file is refused before anything plays.
class KeptAttempt : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
    folder_ = fs::temp_directory_path() / ("kestran-attempt-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    saved_ = fs::current_path();
    fs::current_path(folder_);
    fs::create_directories("game/save");
    // Only the data folders are links; save is a real folder, so what the runs write there stays
    // inside the temporary one.
    for (const char* sub : {"pict", "text", "music"})
      fs::create_directory_symlink(fs::path(KESTRAN_GAME_DIR) / sub, fs::path("game") / sub);
    // The sortie stands for five seconds; then the ship climbs, fires and turns.
    std::ofstream("input") << "6.0 key down Up\n6.8 key up Up\n7.0 key down Z\n7.2 key down Right\n"
                              "9.0 key up Right\n9.1 key up Z\n";
    std::string output;
    ASSERT_EQ(RunSim("--data game --scene Stage --until 11 --input input --keep-attempts", output), 0) << output;
    // The last matching write line wins; it serves only to explain a failure when the kept file is
    // missing.
    for (const RunnerEvent& e : ParseRunnerLog(output))
      if (e.Is("write") && e.Field("file").rfind("save/replays/attempt-", 0) == 0) keptLine_ = e.line;
  }
  std::string Verify(const std::string& file, int& code) {
    std::string output;
    code = RunSim("--data game --verify '" + file + "' 2>&1", output);
    return output;
  }
  // The edit is made on the record's plain text, then packed again, so the file still unpacks and
  // only its content differs. A record that does not parse gives an empty string.
  static std::string Rewritten(const std::string& packed, const std::function<void(std::string&)>& change) {
    ReplayRecord record;
    std::string error;
    if (!platform::replay::ParseReplayBytes(packed, record, error)) return {};
    std::string text = platform::replay::FormatRecord(record);
    change(text);
    return platform::replay::CompressRecord(text);
  }
  void TearDown() override {
    // TearDown runs even after a skip, which leaves saved_ empty: nothing was entered or made
    // then.
    if (saved_.empty()) return;
    fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string keptLine_;
  fs::path folder_, saved_;
};

TEST_F(KeptAttempt, IsKeptProvedAndAChangedOneStopsWhereItParts) {
  const fs::path kept = fs::path("game") / kReplayFolder / "attempt-000001.kestran-replay";
  ASSERT_TRUE(fs::exists(kept)) << "the runner said: " << keptLine_;
  EXPECT_TRUE(fs::exists(fs::path("game") / kBestReplay));
  const std::string saveBefore = AttemptFileBytes("game/save/sys");

  int code = -1;
  std::string said = Verify(kept.string(), code);
  EXPECT_EQ(code, 0) << said;
  EXPECT_NE(said.find("verified: score "), std::string::npos) << said;
  EXPECT_NE(said.find("not cleared"), std::string::npos) << said;
  EXPECT_EQ(AttemptFileBytes("game/save/sys"), saveBefore) << "verifying touched the save folder";

  const std::string packed = AttemptFileBytes(kept);
  // Exit codes: 0 when the run plays out as recorded, even on other data; 1 when it parts from the
  // record; 2 when the record is refused.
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
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Verify reads it.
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
