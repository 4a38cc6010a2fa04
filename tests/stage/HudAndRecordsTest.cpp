#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/stage/ContinueAndClear.h"
#include "game/stage/Hud.h"
#include "game/stage/ResultTally.h"
#include "tests/stage/StageTestSupport.h"

TEST(Hud, BarsAtTheirEdgeValues) {
  const int W = 120, H = 50;
  struct Row {
    int bombs, laser, hp;
    int bombRight, laserRight, hullRight;
  } rows[] = {
      {3, 100, 100, W - 4, W - 4, W - 4},
      {0, 0, 0, W - 106, W - 4 - 98, W - 75},
      {1, 50, 50, W - 4 - 68, W - 4 - 49, static_cast<int>(W - 4 - 35.5)},
  };
  for (const Row& r : rows) {
    const HudBars b = ComputeHudBars(W, H, r.bombs, r.laser, r.hp, 100);
    EXPECT_EQ(b.bombFill, MakeRect(0, 5, r.bombRight, 10));
    EXPECT_EQ(b.laserFill, MakeRect(0, 14, r.laserRight, 20));
    EXPECT_EQ(b.hullFill, MakeRect(29, 36, r.hullRight, H));
  }
  const HudBars b = ComputeHudBars(W, H, 3, 100, 100, 100);
  EXPECT_EQ(b.bombBand, MakeRect(0, 0, W, 14));
  EXPECT_EQ(b.laserBand, MakeRect(0, 14, W, 36));
  EXPECT_EQ(b.hullBand, MakeRect(0, 36, W, H));
}

TEST(Hud, EmptyBarsDrawNothing) {
  // A 100-wide panel: no bombs leaves the bomb bar at −6, which must not draw.
  Picture target, meter, empty;
  target.Create(640, 480, 24);
  meter.Create(100, 50, 24);
  FillPicture(meter, 0xFFFFFF);
  empty.Create(100, 50, 24);
  PlayerShip ship(nullptr, 0, 240, 100, 6, 1, 7, 4);
  DrawHudMeters(target, HudPictures{&meter, &empty, nullptr}, 0, 100, ship);
  EXPECT_EQ(target.At(0, 7) & 0xFFFFFF, 0u);
  EXPECT_NE(target.At(0, 17) & 0xFFFFFF, 0u);
}

TEST(Hud, AScoreOf1234IsDrawnAs00001234) {
  const auto digits = ScoreDigits(1234);
  const int expected[8] = {4, 3, 2, 1, 0, 0, 0, 0};  // rightmost first
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(digits[i].source, MakeRect(25 * expected[i], 0, 25 * expected[i] + 25, 50)) << i;
    EXPECT_EQ(digits[i].dest, MakeRect(590 - 17 * i, 0, 605 - 17 * i, 30)) << i;
  }
  EXPECT_EQ(ScoreDigits(123456789)[7].source.left, 25 * 2);  // only the last eight digits
}

TEST(Hud, TheBossMeterEmptiesTo3AndFadesInOverItsFirstTicks) {
  EXPECT_EQ(ComputeBossMeter(5000, 5000).fullDest, MakeRect(149, 460, 626, 473));
  const BossMeterDraw empty = ComputeBossMeter(0, 5000);
  EXPECT_EQ(empty.fullSource, MakeRect(0, 0, 3, 13));
  EXPECT_EQ(empty.emptySource, MakeRect(3, 13, 480, 26));
  EXPECT_EQ(empty.emptyDest, MakeRect(152, 460, 629, 473));

  Picture target;
  target.Create(640, 480, 24);
  EnemyType7 boss(nullptr, Point(640, 200));
  uint8_t alpha = 0;
  for (int i = 0; i < 300; ++i) DrawBossMeter(target, nullptr, boss, alpha);
  EXPECT_EQ(alpha, 255);  // and it stays there
}

TEST(ResultTally, LinesFor199And200) {
  const auto low = TallyLines(199, 7);
  EXPECT_EQ(low[0], "199");
  EXPECT_EQ(low[1], "199 ÷ 200 = 0");
  EXPECT_EQ(low[2], "7 + 0 = 7");
  const auto even = TallyLines(200, 7);
  EXPECT_EQ(even[1], "200 ÷ 200 = 1");
  EXPECT_EQ(even[2], "7 + 1 = 8");
}

TEST(ResultTally, BestScoresKeepFiveDistinctBestFirst) {
  using Table = std::array<int64_t, 5>;
  struct Row {
    Table before;
    int64_t score;
    Table after;
  } rows[] = {
      {{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}},
      {{0, 0, 0, 0, 0}, 500, {500, 0, 0, 0, 0}},
      {{900, 700, 500, 300, 100}, 700, {900, 700, 500, 300, 100}},
      {{900, 700, 500, 300, 100}, 50, {900, 700, 500, 300, 100}},
      {{900, 700, 500, 300, 100}, 600, {900, 700, 600, 500, 300}},
      {{900, 700, 500, 300, 100}, 1000, {1000, 900, 700, 500, 300}},
  };
  for (const Row& r : rows) {
    Table t = r.before;
    EnterBestScore(t, r.score);
    EXPECT_EQ(t, r.after) << r.score;
  }
  StageWorld w;
  w.game.stage = 2;
  EXPECT_TRUE(w.game.RecordHighScore(42));
  EXPECT_EQ(w.game.settings.bestScores[1][0], 42);
  EXPECT_EQ(w.game.settings.bestScores[0][0], 0);
}

TEST(ContinueMenu, UpContinuesDownGivesUpAndOppositesOnTheOtherDeviceCancel) {
  struct Row {
    bool up, down, joyUp, joyDown;
    int8_t before, after;
  } rows[] = {
      {false, false, false, false, 0, 0}, {false, true, false, false, 0, 1}, {true, false, false, false, 1, 0},
      {true, true, false, false, 1, 0},   {true, false, false, true, 1, 1},  {true, false, false, true, 0, 0},
      {false, false, false, true, 0, 1},  {false, true, true, false, 1, 1},  {false, false, true, false, 1, 0},
  };
  for (const Row& r : rows) {
    InputState in;
    in.up = r.up;
    in.down = r.down;
    in.joyUp = r.joyUp;
    in.joyDown = r.joyDown;
    EXPECT_EQ(NextContinueChoice(r.before, in), r.after)
        << r.up << r.down << r.joyUp << r.joyDown << " from " << int(r.before);
  }
  EXPECT_EQ(ContinueOption(0).alpha, 255);
  EXPECT_EQ(ContinueOption(0).source, MakeRect(0, 50, 250, 100));
  EXPECT_EQ(GiveUpOption(0).alpha, 100);
  EXPECT_EQ(GiveUpOption(0).source, MakeRect(0, 0, 250, 50));
  EXPECT_EQ(GiveUpOption(1).dest, MakeRect(195, 240, 445, 290));
}

TEST(Clear, BookingAddsPointsEntersTheScoreAndWritesBothFiles) {
  StageWorld w;
  w.harness.events.clear();
  w.game.settings.points = 10;
  w.game.scene = kSceneStage;
  BookClear(w.game, 123456);
  EXPECT_EQ(w.game.settings.points, 10 + 617);
  EXPECT_EQ(w.game.settings.bestScores[0][0], 123456);
  EXPECT_EQ(w.game.scene, kSceneLogo);
  EXPECT_EQ(w.game.stage, 1);

  std::ifstream sys("save/sys", std::ios::binary), clear("save/clear", std::ios::binary);
  const std::string sysBytes{std::istreambuf_iterator<char>(sys), {}};
  const std::string clearBytes{std::istreambuf_iterator<char>(clear), {}};
  EXPECT_EQ(sysBytes.size(), 312u);
  EXPECT_EQ(clearBytes, std::string("\x64\0\0\0", 4));
  SystemSettings reread;
  reread.FromBytes(reinterpret_cast<const uint8_t*>(sysBytes.data()), sysBytes.size());
  EXPECT_EQ(reread.points, 627);
  EXPECT_EQ(reread.bestScores[0][0], 123456);

  EXPECT_EQ(w.harness.events, (std::vector<platform::RunEvent>{platform::FileWritten{"save/sys", 312},
                                                               platform::FileWritten{"save/clear", 4},
                                                               platform::StageCleared{123456, 627}}));
}

TEST(Clear, AMissingSaveFolderWritesNoMarkerAndTheBookingGoesOn) {
  StageWorld w;
  std::filesystem::remove_all("save");
  BookClear(w.game, 199);
  EXPECT_EQ(w.game.settings.points, 0);  // the remainder is lost
  EXPECT_FALSE(std::filesystem::exists("save/clear"));
  EXPECT_EQ(w.game.scene, kSceneLogo);
}
