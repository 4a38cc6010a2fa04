#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/RunnerLog.h"

namespace {

// Replays a golden record (tests/golden/NAME) with this build on the built data: every
// frame must hash as it did when the record was made. See tests/golden/README.md.
void ExpectGoldenReplay(const std::string& name) {
  if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
  const std::string record = std::string(KESTRAN_SOURCE_DIR) + "/tests/golden/" + name;
  std::ifstream in(record);
  ASSERT_TRUE(in) << record;
  long frames = 0;
  std::string last;
  for (std::string line; std::getline(in, line);) {
    frames += line.rfind("present ", 0) == 0;
    last = line;
  }
  ASSERT_EQ(last, "end") << record << " was cut short";

  std::string output;
  const int code = RunSim("--data '" + std::string(KESTRAN_GAME_DIR) + "' --replay '" + record + "' 2>&1", output);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("replay: " + std::to_string(frames) + " frames identical"), std::string::npos) << output;
}

}  // namespace

// The story read with message skip (F1), both choices away from the first (Up wraps to the
// third, Down takes the second), then stage 1: the ship is lost, the continue menu is moved
// both ways and continues; in the second run the ship moves, fires the gun, drops a bomb that
// destroys four craft, fires the laser, is lost again, and the menu gives up to the logo.
TEST(GoldenReplay, StoryChoicesContinuesAndBombs) { ExpectGoldenReplay("story-continues-bombs.replay"); }

// The weapon shop with the settings a clear left behind (points to show): Up at the top row,
// an owned gun, a weapon not owned, a laser and a bomb equipped, then the sortie row.
TEST(GoldenReplay, WeaponShop) { ExpectGoldenReplay("weapon-shop.replay"); }
