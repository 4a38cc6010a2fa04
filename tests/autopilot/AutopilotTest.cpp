#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/settings/SystemSettings.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunnerLog.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// tests/golden/autopilot.txt: "name value" lines, '#' starts a comment.
std::map<std::string, std::string> ReadGolden(const std::string& name) {
  std::ifstream in(std::string(KESTRAN_SOURCE_DIR) + "/tests/golden/" + name);
  std::map<std::string, std::string> values;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    if (space != std::string::npos) values[line.substr(0, space)] = line.substr(space + 1);
  }
  return values;
}

// What a run shows of itself, in the terms the golden record keeps. Stage ticks count from
// the first tick after the sortie picture: the frame presented with the stage scene is that
// picture, and every later frame of the stage is one tick.
struct RunFigures {
  std::string score, lastFrame;
  long frames = 0;
  long bossEnteredTick = -1, bossDestroyedTick = -1;
  std::string bossEnteredSeconds, bossDestroyedSeconds;
};

RunFigures Figures(const std::vector<RunnerEvent>& events) {
  RunFigures f;
  long stageFrames = -1;  // frames since the stage scene began; -1 before it
  for (const RunnerEvent& e : events) {
    if (e.Is("frame")) {
      ++f.frames;
      f.lastFrame = e.Field("hash");
      if (stageFrames >= 0) ++stageFrames;
    } else if (e.Is("scene", "scene", "Stage")) {
      stageFrames = 0;
    } else if (e.Is("boss", "state", "entered")) {
      f.bossEnteredTick = stageFrames;  // the sortie frame stands for the tick still running
      f.bossEnteredSeconds = e.Field("t");
    } else if (e.Is("boss", "state", "destroyed")) {
      f.bossDestroyedTick = stageFrames;
      f.bossDestroyedSeconds = e.Field("t");
    } else if (e.Is("autopilot")) {
      f.score = e.Field("score");
    }
  }
  return f;
}

}  // namespace

// The whole game as a player meets it, on the built data, from fresh settings: the autopilot
// reads through the opening, flies stage 1 with nothing but held keys, and the clear is booked
// before the logo comes round again. Every figure must be the one the golden record holds:
// a change of behaviour anywhere on the way (story, pacing, enemies, collisions, drawing,
// scoring, the settings file) shows here. See tests/golden/README.md to record it again.
TEST(Autopilot, PlaysTheGoldenRunFromFreshSettings) {
  if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
  const auto golden = ReadGolden("autopilot.txt");
  ASSERT_EQ(golden.size(), 9u) << "tests/golden/autopilot.txt is incomplete";
  GameHarness h;  // a fresh folder: the built data linked in, an empty save/
  ASSERT_TRUE(h.UseBuiltData());

  // 30 virtual minutes: a safety net far beyond any clear, which changes nothing before it.
  std::string output;
  ASSERT_EQ(RunSim("--data '" + h.folder.string() + "' --autopilot --log-frames --until 1800", output), 0);
  const std::vector<RunnerEvent> events = ParseRunnerLog(output);
  ASSERT_FALSE(events.empty());
  const RunnerEvent& summary = events[events.size() - 2];
  ASSERT_TRUE(summary.Is("autopilot")) << summary.line;
  std::printf("autopilot: %s\n", summary.line.c_str());
  EXPECT_EQ(summary.Field("cleared"), "true");
  EXPECT_EQ(summary.Field("logoAgain"), "true");

  const RunFigures run = Figures(events);
  EXPECT_EQ(run.score, golden.at("score"));
  EXPECT_EQ(std::to_string(run.frames), golden.at("frames"));
  EXPECT_EQ(run.lastFrame, golden.at("last-frame"));
  EXPECT_EQ(std::to_string(run.bossEnteredTick), golden.at("boss-entered-tick"));
  EXPECT_EQ(run.bossEnteredSeconds, golden.at("boss-entered-seconds"));
  EXPECT_EQ(std::to_string(run.bossDestroyedTick), golden.at("boss-destroyed-tick"));
  EXPECT_EQ(run.bossDestroyedSeconds, golden.at("boss-destroyed-seconds"));

  // The booking: the marker, and the settings file byte for byte.
  const std::string sys = ReadBytes(h.folder / "save" / "sys");
  const std::string clear = ReadBytes(h.folder / "save" / "clear");
  EXPECT_EQ(Hex(sys), golden.at("save/sys"));
  EXPECT_EQ(Hex(clear), golden.at("save/clear"));
  ASSERT_EQ(sys.size(), 312u);
  SystemSettings reread;
  reread.FromBytes(reinterpret_cast<const uint8_t*>(sys.data()), sys.size());
  EXPECT_EQ(std::to_string(reread.bestScores[0][0]), run.score);
  EXPECT_EQ(reread.points, reread.bestScores[0][0] / 200) << "fresh settings gain the clear's points only";

  // In order: the boss falls, the clear is booked, then the logo.
  size_t bossDown = events.size(), booked = events.size(), logo = events.size();
  for (size_t i = 0; i < events.size(); ++i) {
    const RunnerEvent& e = events[i];
    if (e.Is("boss", "state", "destroyed") && bossDown == events.size()) bossDown = i;
    if (e.Is("cleared") && booked == events.size()) booked = i;
    if (e.Is("scene", "scene", "Logo") && booked < i && logo == events.size()) logo = i;
  }
  EXPECT_LT(bossDown, booked);
  EXPECT_LT(booked, logo);
  EXPECT_LT(logo, events.size());
}
