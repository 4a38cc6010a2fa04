#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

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

// tests/golden/autopilot*.txt: "name value" lines, '#' starts a comment.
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
  std::string frameDigest, soundDigest;  // worked out here from the logged frames and sounds
  long sounds = 0;
  long tripleShotSounds = 0;  // slot 108: only the boss's triple shot plays it
};

// FNV-1a over bytes, 64 bits: the runner's fingerprint of a run (tools/sim/RunDigests.h).
uint64_t Fnv1a(uint64_t digest, const std::string& bytes) {
  for (unsigned char c : bytes) {
    digest ^= c;
    digest *= 1099511628211ull;
  }
  return digest;
}

std::string Hex64(uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

RunFigures Figures(const std::vector<RunnerEvent>& events) {
  RunFigures f;
  long stageFrames = -1;  // frames since the stage scene began; -1 before it
  uint64_t frameDigest = 14695981039346656037ull, soundDigest = 14695981039346656037ull;
  for (const RunnerEvent& e : events) {
    if (e.Is("frame")) {
      ++f.frames;
      f.lastFrame = e.Field("hash");
      frameDigest = Fnv1a(frameDigest, f.lastFrame + "\n");
      if (stageFrames >= 0) ++stageFrames;
    } else if (e.Is("sound")) {
      // Which sound, and when: the frames shown before it (in the stage, its tick).
      std::string what = std::to_string(f.frames) + " " + e.Field("op");
      if (e.Field("op") != "stopall") what += " " + e.Field("slot");
      if (e.Field("op") == "play")
        what += std::string(e.Field("loop") == "true" ? " 1" : " 0") + (e.Field("primary") == "true" ? " 1" : " 0");
      soundDigest = Fnv1a(soundDigest, what + "\n");
      ++f.sounds;
      f.tripleShotSounds += e.Is("sound", "op", "play") && e.Field("slot") == "108";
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
  f.frameDigest = Hex64(frameDigest);
  f.soundDigest = Hex64(soundDigest);
  return f;
}

const RunnerEvent* Find(const std::vector<RunnerEvent>& events, const std::string& name) {
  for (const RunnerEvent& e : events)
    if (e.Is(name)) return &e;
  return nullptr;
}

// Plays the autopilot with these arguments on the built data from fresh settings, and holds
// every figure of the run against tests/golden/NAME; returns the run's events.
std::vector<RunnerEvent> ExpectGoldenRun(const std::string& name, const std::string& arguments) {
  const auto golden = ReadGolden(name);
  EXPECT_EQ(golden.size(), 20u) << "tests/golden/" << name << " is incomplete";
  GameHarness h;  // a fresh folder: the built data linked in, an empty save/
  EXPECT_TRUE(h.UseBuiltData());
  auto figure = [&golden, &name](const std::string& key) {
    const auto it = golden.find(key);
    return it == golden.end() ? "(not in " + name + ")" : it->second;
  };

  // 30 virtual minutes: a safety net far beyond any clear, which changes nothing before it.
  std::string output;
  EXPECT_EQ(RunSim("--data '" + h.folder.string() + "' " + arguments + " --log-frames --until 1800", output), 0);
  const std::vector<RunnerEvent> events = ParseRunnerLog(output);
  const RunnerEvent* summary = Find(events, "autopilot");
  const RunnerEvent* digests = Find(events, "digests");
  if (!summary || !digests) {
    ADD_FAILURE() << "the runner reported no summary or no digests";
    return events;
  }
  std::printf("%s\n%s\n", summary->line.c_str(), digests->line.c_str());
  EXPECT_EQ(summary->Field("cleared"), "true");
  EXPECT_EQ(summary->Field("logoAgain"), "true");

  const RunFigures run = Figures(events);
  EXPECT_EQ(run.score, figure("score"));
  EXPECT_EQ(std::to_string(run.frames), figure("frames"));
  EXPECT_EQ(run.lastFrame, figure("last-frame"));
  EXPECT_EQ(std::to_string(run.bossEnteredTick), figure("boss-entered-tick"));
  EXPECT_EQ(run.bossEnteredSeconds, figure("boss-entered-seconds"));
  EXPECT_EQ(std::to_string(run.bossDestroyedTick), figure("boss-destroyed-tick"));
  EXPECT_EQ(run.bossDestroyedSeconds, figure("boss-destroyed-seconds"));

  // Every frame and every sound, in order and in time: worked out here from the log, and
  // the same as the runner's own fingerprints.
  EXPECT_EQ(run.frameDigest, figure("frame-digest"));
  EXPECT_EQ(run.soundDigest, figure("sound-digest"));
  EXPECT_EQ(std::to_string(run.sounds), figure("sounds"));
  EXPECT_EQ(digests->Field("frameDigest"), run.frameDigest);
  EXPECT_EQ(digests->Field("soundDigest"), run.soundDigest);
  EXPECT_EQ(digests->Field("frames"), std::to_string(run.frames));
  EXPECT_EQ(digests->Field("sounds"), std::to_string(run.sounds));

  // The run's counts.
  const std::pair<const char*, const char*> counts[] = {
      {"attempts", "attempts"},   {"shipsLost", "ships-lost"},         {"bombs", "bombs"},
      {"beams", "beams"},         {"hitPoints", "ship-hit-points"},    {"bossHitPoints", "boss-hit-points"},
      {"bossClockWraps", "boss-clock-wraps"}, {"bossJumps", "boss-jumps"}};
  for (const auto& [member, key] : counts) EXPECT_EQ(summary->Field(member), figure(key)) << key;

  // The booking: the marker, and the settings file byte for byte.
  const std::string sys = ReadBytes(h.folder / "save" / "sys");
  const std::string clear = ReadBytes(h.folder / "save" / "clear");
  EXPECT_EQ(Hex(sys), figure("save/sys"));
  EXPECT_EQ(Hex(clear), figure("save/clear"));
  EXPECT_EQ(sys.size(), 312u);
  if (sys.size() == 312u) {
    SystemSettings reread;
    reread.FromBytes(reinterpret_cast<const uint8_t*>(sys.data()), sys.size());
    EXPECT_EQ(std::to_string(reread.bestScores[0][0]), run.score);
    EXPECT_EQ(reread.points, reread.bestScores[0][0] / 200) << "fresh settings gain the clear's points only";
  }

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
  return events;
}

}  // namespace

// The whole game as a player meets it, on the built data, from fresh settings: the autopilot
// reads through the opening, flies stage 1 with nothing but held keys, and the clear is booked
// before the logo comes round again. Every figure must be the one the golden record holds:
// a change of behaviour anywhere on the way (story, pacing, enemies, collisions, drawing,
// sounds, scoring, the settings file) shows here. See tests/golden/README.md to record it again.
TEST(Autopilot, PlaysTheGoldenRunFromFreshSettings) {
  if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
  ExpectGoldenRun("autopilot.txt", "--autopilot");
}

// Stage 1 alone, with the boss given its whole clock: the ship only dodges until the boss's
// clock has come round twice (fan shots, the triple shot from 400, the rapid rings at 700,
// 800 and 900), wears it down below 2000 hit points, waits for it to jump, then kills it.
TEST(Autopilot, LetsTheBossRunItsWholeClockTwiceAndJumpBeforeKillingIt) {
  if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
  const std::vector<RunnerEvent> events = ExpectGoldenRun("autopilot-boss-cycle.txt", "--scene Stage --autopilot=boss-cycle");
  const RunnerEvent* summary = Find(events, "autopilot");
  ASSERT_NE(summary, nullptr);
  EXPECT_GE(std::atoi(summary->Field("bossClockWraps").c_str()), 2);
  EXPECT_GE(std::atoi(summary->Field("bossJumps").c_str()), 1);
  const RunFigures run = Figures(events);
  EXPECT_GT(run.tripleShotSounds, 0) << "the triple shot's phase ran";
  EXPECT_GT(run.bossDestroyedTick - run.bossEnteredTick, 48 + 2000) << "flying in, then two turns of its clock";
}
