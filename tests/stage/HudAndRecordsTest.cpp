/*
 * Checks what the stage shows around the play field and what it books when a stage ends. Layout is
 * tested as plain rectangles from the Compute and option functions, while the drawing tests read
 * single pixels from a picture. The scoring tests follow a result from the tally lines and the
 * best-score table to BookClear, which changes the settings, writes two files under the relative
 * folder save, and reports events. Those tests use a StageWorld, whose harness records the events
 * in order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/stage/ContinueAndClear.h"
#include "game/stage/Hud.h"
#include "game/stage/ResultTally.h"
#include "tests/stage/StageTestSupport.h"

TEST(Hud, BarsAtTheirEdgeValues) {
  // A 120×50 panel. Right edges worked out by hand: the bomb bar ends 4 short of the panel
  // with three bombs and loses 34 a bomb; the laser bar loses 0.98 a point of energy; the
  // hull bar loses 71 between full and empty (cut to whole pixels).
  struct Row {
    int bombs, laser, hp;
    // With nothing left the bars still have width: 116 − 3 × 34 = 14 for the bombs, 116 − 98 = 18
    // for the laser, and 116 − 71 = 45 for the hull, which starts at 29.
    int bombRight, laserRight, hullRight;
  } rows[] = {
      {3, 100, 100, 116, 116, 116},
      {0, 0, 0, 14, 18, 45},
      {1, 50, 50, 48, 67, 80},   // 116 − 49 = 67; 116 − 35.5 = 80.5
      {2, 99, 99, 82, 115, 115}, // 116 − 0.98 = 115.02; 116 − 0.71 = 115.29
      {3, 1, 1, 116, 18, 45},    // 116 − 97.02 = 18.98; 116 − 70.29 = 45.71
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.bombs << " bombs, laser " << r.laser << ", hull " << r.hp);
    const HudBars b = ComputeHudBars(120, 50, r.bombs, r.laser, r.hp, 100);
    EXPECT_EQ(b.bombFill, MakeRect(0, 5, r.bombRight, 10));
    EXPECT_EQ(b.laserFill, MakeRect(0, 14, r.laserRight, 20));
    EXPECT_EQ(b.hullFill, MakeRect(29, 36, r.hullRight, 50));
  }
  const HudBars b = ComputeHudBars(120, 50, 3, 100, 100, 100);
  // The three bands share their edges, 14 and 36, and together cover the 50-pixel panel without
  // gap or overlap.
  EXPECT_EQ(b.bombBand, MakeRect(0, 0, 120, 14));
  EXPECT_EQ(b.laserBand, MakeRect(0, 14, 120, 36));
  EXPECT_EQ(b.hullBand, MakeRect(0, 36, 120, 50));
  // Another hull size: 71 pixels for 250 points, so 125 left is 116 − 35.5 again.
  EXPECT_EQ(ComputeHudBars(120, 50, 3, 100, 125, 250).hullFill, MakeRect(29, 36, 80, 50));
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
  // Row 7 lies in the bomb bar (5 to 10) and row 17 in the laser bar (14 to 20). The second check
  // shows that the meters were drawn at all, so the black pixel above means an empty bar. The mask
  // leaves only the colour bytes.
  EXPECT_EQ(target.At(0, 7) & 0xFFFFFF, 0u);
  EXPECT_NE(target.At(0, 17) & 0xFFFFFF, 0u);
}

TEST(Hud, AScoreOf1234IsDrawnAs00001234) {
  const auto digits = ScoreDigits(1234);
  // Rightmost first: the glyph's left edge in the sheet, and where the 15×30 copy goes.
  const int sourceLeft[8] = {100, 75, 50, 25, 0, 0, 0, 0};
  // Places are 17 pixels apart for copies 15 wide, which leaves a gap of 2: 590 − 7 × 17 = 471.
  const int destLeft[8] = {590, 573, 556, 539, 522, 505, 488, 471};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(digits[i].source, MakeRect(sourceLeft[i], 0, sourceLeft[i] + 25, 50)) << i;
    EXPECT_EQ(digits[i].dest, MakeRect(destLeft[i], 0, destLeft[i] + 15, 30)) << i;
  }
  // Index 7 is the leftmost place. Of 123456789 it shows the 2, whose glyph starts at 50, and the
  // leading 1 is dropped.
  EXPECT_EQ(ScoreDigits(123456789)[7].source.left, 25 * 2);  // only the last eight digits
}

TEST(Hud, TheBossMeterEmptiesTo3AndFadesInOverItsFirstTicks) {
  EXPECT_EQ(ComputeBossMeter(5000, 5000).fullDest, MakeRect(149, 460, 626, 473));
  const BossMeterDraw empty = ComputeBossMeter(0, 5000);
  // Both parts are cut at the same column: the full one keeps 3 pixels from the upper half of the
  // sheet, and the empty one goes on from 3 in the lower half, at 149 + 3 = 152 on the screen.
  EXPECT_EQ(empty.fullSource, MakeRect(0, 0, 3, 13));
  EXPECT_EQ(empty.emptySource, MakeRect(3, 13, 480, 26));
  EXPECT_EQ(empty.emptyDest, MakeRect(152, 460, 629, 473));

  // A white meter over black shows the opacity of each draw: the first draw (the tick the
  // boss enters) is invisible, each tick one step more, opaque (254) from the 255th tick on.
  Picture meter, target;
  meter.Create(480, 26, 24);
  FillPicture(meter, 0xFFFFFF);
  target.Create(640, 480, 24);
  EnemyType7 boss(nullptr, Point(640, 200));
  // Carried from draw to draw by the caller: DrawBossMeter uses the value and then raises it by
  // one. It must stop at 255, since one more would wrap a uint8_t to 0 and make the meter vanish.
  uint8_t alpha = 0;
  std::vector<int> shown;  // the full part's brightness after each draw
  std::vector<int> alphas;
  for (int tick = 1; tick <= 300; ++tick) {
    // Without clearing, the see-through draws would add up and the pixel would no longer show the
    // opacity of a single draw.
    FillPicture(target, 0);
    DrawBossMeter(target, &meter, boss, alpha);
    // (300, 465) lies inside the full part of an undamaged boss, x 149 to 626 and y 460 to 473.
    // White over black makes the low byte equal to the opacity.
    shown.push_back(target.At(300, 465) & 0xFF);
    alphas.push_back(alpha);
  }
  const struct {
    int tick, shown, alphaAfter;
  } steps[] = {{1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {128, 127, 128}, {254, 253, 254}, {255, 254, 255}, {256, 254, 255},
               {300, 254, 255}};
  for (const auto& s : steps) {
    EXPECT_EQ(shown[s.tick - 1], s.shown) << "tick " << s.tick;
    EXPECT_EQ(alphas[s.tick - 1], s.alphaAfter) << "tick " << s.tick;
  }
  for (size_t i = 1; i < 255; ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1) << "one step a tick, at tick " << i + 1;
}

// A point is earned for every full 200 of score, so 199 is the highest score that adds none.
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
    // A new score moves the lower ones down and the last one drops out: 600 enters between 700 and
    // 500, and 100 is gone. A score already present changes nothing.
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
  // Through the game: the table of the current stage only, and true whatever happened.
  StageWorld w;
  w.game.settings.bestScores[0] = {900, 700, 500, 300, 100};
  w.game.settings.bestScores[1] = {90, 70, 50, 30, 10};
  // Stages count from 1 and tables from 0, so stage 2 uses bestScores[1].
  w.game.stage = 2;
  EXPECT_TRUE(w.game.RecordHighScore(42));
  EXPECT_EQ(w.game.settings.bestScores[1], (Table{90, 70, 50, 42, 30}));
  EXPECT_TRUE(w.game.RecordHighScore(50)) << "already in the table: nothing to enter, still true";
  EXPECT_TRUE(w.game.RecordHighScore(5)) << "below the table: still true";
  EXPECT_EQ(w.game.settings.bestScores[1], (Table{90, 70, 50, 42, 30}));
  EXPECT_EQ(w.game.settings.bestScores[0], (Table{900, 700, 500, 300, 100})) << "another stage's table";
}

TEST(ContinueMenu, UpContinuesDownGivesUpAndOppositesOnTheOtherDeviceCancel) {
  struct Row {
    bool up, down, joyUp, joyDown;
    // 0 is continue and 1 is give up. Up on one device with down on the other keeps the choice,
    // whichever it was; both keys on the keyboard are not cancelled, and up wins from 1.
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
  // The argument is the current choice: the chosen option is drawn at 255 and the other at 100.
  EXPECT_EQ(ContinueOption(0).alpha, 255);
  EXPECT_EQ(ContinueOption(0).source, MakeRect(0, 50, 250, 100));
  EXPECT_EQ(GiveUpOption(0).alpha, 100);
  EXPECT_EQ(GiveUpOption(0).source, MakeRect(0, 0, 250, 50));
  EXPECT_EQ(GiveUpOption(1).dest, MakeRect(195, 240, 445, 290));
}

TEST(Clear, BookingAddsPointsEntersTheScoreAndWritesBothFiles) {
  StageWorld w;
  // Drops what building the world recorded, so that the comparison at the end sees only the events
  // of BookClear.
  w.harness.events.clear();
  w.game.settings.points = 10;
  w.game.scene = kSceneStage;
  BookClear(w.game, 123456);
  // 123456 ÷ 200 is 617.28, and only the whole 617 is added.
  EXPECT_EQ(w.game.settings.points, 10 + 617);
  EXPECT_EQ(w.game.settings.bestScores[0][0], 123456);
  EXPECT_EQ(w.game.scene, kSceneLogo);
  EXPECT_EQ(w.game.stage, 1);

  std::ifstream sys("save/sys", std::ios::binary), clear("save/clear", std::ios::binary);
  const std::string sysBytes{std::istreambuf_iterator<char>(sys), {}};
  const std::string clearBytes{std::istreambuf_iterator<char>(clear), {}};
  EXPECT_EQ(sysBytes.size(), 312u);
  // The length is given because a string built from the literal alone would end at its first zero
  // byte.
  EXPECT_EQ(clearBytes, std::string("\x64\0\0\0", 4));
  SystemSettings reread;
  // Reading the file back shows that points and score were booked before the settings were
  // written, not after.
  reread.FromBytes(reinterpret_cast<const uint8_t*>(sysBytes.data()), sysBytes.size());
  EXPECT_EQ(reread.points, 627);
  EXPECT_EQ(reread.bestScores[0][0], 123456);

  // The order counts too: settings, marker, then the clear itself, which carries the score and the
  // new total of 627 rather than the 617 just earned.
  EXPECT_EQ(w.harness.events, (std::vector<platform::RunEvent>{platform::FileWritten{"save/sys", 312},
                                                               platform::FileWritten{"save/clear", 4},
                                                               platform::StageCleared{123456, 627}}));
}

TEST(Clear, AMissingSaveFolderWritesNoMarkerAndTheBookingGoesOn) {
  StageWorld w;
  std::filesystem::remove_all("save");
  w.game.settings.points = 10;
  BookClear(w.game, 12399);
  EXPECT_EQ(w.game.settings.points, 10 + 61);  // 12399 ÷ 200: the remainder is lost
  EXPECT_EQ(w.game.settings.bestScores[0][0], 12399);
  EXPECT_FALSE(std::filesystem::exists("save/clear"));
  // The failed write does not hold the player back: points, table and scene change as they do with
  // the folder present.
  EXPECT_EQ(w.game.scene, kSceneLogo);
}
