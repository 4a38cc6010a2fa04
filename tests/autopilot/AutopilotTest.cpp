#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "game/settings/SystemSettings.h"
#include "game/stage/Boss.h"
#include "game/stage/Weapons.h"
#include "tests/support/GameHarness.h"
#include "tools/sim/Autopilot.h"

namespace {

std::string ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Puts the harness's own watcher back however the test ends, before the game goes.
struct InFront {
  InFront(Autopilot& pilot) : previous(platform::InstalledRunObserver()) { platform::InstallRunObserver(&pilot); }
  ~InFront() { platform::InstallRunObserver(previous); }
  platform::RunObserver* previous;
};

}  // namespace

// The whole game as a player meets it, on the built data: the autopilot reads through the
// opening, flies stage 1 with nothing but held keys, and the clear is booked before the
// logo comes round again.
TEST(Autopilot, ClearsStageOneAndTheLogoComesRoundAgain) {
  if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
  GameHarness h;
  ASSERT_TRUE(h.UseBuiltData());
  ResetWeaponTimers();  // as in a fresh process
  ResetRingPhase();
  Game& game = h.MakeGame();
  Autopilot pilot(h.vp, platform::InstalledRunObserver());
  InFront inFront(pilot);
  pilot.Start();
  h.vp.queue.QuitAt(30L * 60 * 1000);  // a safety net far beyond any clear
  game.Run(BackBuffer());

  std::printf("autopilot: cleared %d, attempts %d, ships lost %d, score %lld, stage time %.2f s, hull %d\n",
              pilot.cleared, pilot.attempts, pilot.shipsLost, static_cast<long long>(pilot.clearScore),
              pilot.clearStageTime, pilot.hitPointsAtClear);
  ASSERT_TRUE(pilot.cleared);
  EXPECT_TRUE(pilot.logoAfterClear);
  EXPECT_GT(pilot.clearScore, 0);

  // The booking: the marker, and the points in the settings file.
  EXPECT_EQ(ReadBytes("save/clear"), std::string("\x64\0\0\0", 4));
  const std::string sys = ReadBytes("save/sys");
  ASSERT_EQ(sys.size(), 312u);
  SystemSettings reread;
  reread.FromBytes(reinterpret_cast<const uint8_t*>(sys.data()), sys.size());
  EXPECT_GT(reread.points, 0);
  EXPECT_EQ(reread.bestScores[0][0], pilot.clearScore);

  // In order: the boss falls, the clear is booked, then the logo.
  size_t bossDown = h.events.size(), booked = h.events.size(), logo = h.events.size();
  for (size_t i = 0; i < h.events.size(); ++i) {
    const platform::RunEvent& e = h.events[i];
    if (std::holds_alternative<platform::BossDestroyed>(e) && bossDown == h.events.size()) bossDown = i;
    if (std::holds_alternative<platform::StageCleared>(e) && booked == h.events.size()) booked = i;
    if (e == platform::RunEvent{platform::SceneChanged{"Logo"}} && booked < i && logo == h.events.size()) logo = i;
  }
  EXPECT_LT(bossDown, booked);
  EXPECT_LT(booked, logo);
  EXPECT_LT(logo, h.events.size());
}
