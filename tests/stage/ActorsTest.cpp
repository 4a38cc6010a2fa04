/*
 * Drives shots and effects one step at a time over a blacked-out 640×480 picture and reads
 * position, cell and opacity back from the pixels with ReadDrawn. The fixture lends generated cell
 * sheets through shotSheetRef and effectSheetRef, which have to be set before anything is drawn
 * and cleared afterwards. Effects that shots leave behind collect in one list, so tests can count
 * them. Damage, hit boxes and removal at the screen bounds go through StageWorld instead, because
 * they depend on the stage's own passes and not on a single Step call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/stage/ActorSheets.h"
#include "tests/stage/StageTestSupport.h"

namespace {

// A black 640×480 target and the two sheets lent to the actors, as a stage lends them.
class Actors : public ::testing::Test {
 protected:
  // The sheet sizes follow from the cells the tests expect: 100×225 in cells of 25 gives 4 columns
  // and 9 rows for shots, 1600×960 in cells of 160 gives 10 columns and 6 rows for effects.
  void SetUp() override {
    target.Create(640, 480, 24);
    shots = MakeCellSheet(100, 225, 25);
    effectCells = MakeCellSheet(1600, 960, 160);
    shotSheetRef = &shots;
    effectSheetRef = &effectCells;
  }
  // The refs point at members of this fixture, which die with the test; left set, they would
  // dangle into the next one.
  void TearDown() override { shotSheetRef = effectSheetRef = nullptr; }
  // Blacking out the target first means the returned cell comes from this step alone and not from
  // an earlier draw.
  DrawnCell StepShot(Bullet& b) {
    FillPicture(target, 0);
    b.Step(target, effects);
    return ReadDrawn(target);
  }
  DrawnCell StepEffect(Effect& e) {
    FillPicture(target, 0);
    e.Step(target);
    return ReadDrawn(target);
  }

  // Members rather than locals, because shotSheetRef and effectSheetRef hold their addresses from
  // SetUp to TearDown.
  Picture target, shots, effectCells;
  EffectList effects;
};

}  // namespace

// Each kind watched from outside: how far its first step takes it, and, through the stage's
// collision pass, how much a hit takes off and where its hit box begins and ends (a 1×1
// target just inside and just outside each edge).
TEST_F(Actors, EachShotKindMovesHurtsAndCollidesAsItsKindSays) {
  struct Row {
    int kind;
    double dx;  // first step, from (100, 200) at 0° towards (1000, 200)
    int damage;
    // Offsets from the shot's position, with right and bottom exclusive. For kind 0 at (100, 200)
    // the box covers x 102 to 122 and y 208 to 214, so a 1×1 target hits at x 122 and misses at
    // 123.
    HitBox box;
  } rows[] = {
      {0, 10, 10, {2, 8, 23, 15}}, {1, 0, 100, {-100, -100, 800, 600}}, {2, 1, 250, {2, 8, 23, 15}},
      {4, 0, 4, {3, 10, 22, 15}},  {6, 5, 20, {9, 9, 16, 16}},           {7, 5, 20, {9, 9, 16, 16}},
      {8, 7, 20, {9, 9, 16, 16}},  {9, 5, 20, {9, 9, 16, 16}},           {10, 10, 10, {9, 9, 16, 16}},
  };
  StageWorld w;
  w.alive = false;  // only the player's shots against enemies
  // What one tick of a shot of this kind takes off a sturdy 1×1 target at (px, py).
  auto hitOn = [&](int kind, double px, double py) {
    // World and score are shared by all calls, so leftovers must go: an earlier shot or target
    // could otherwise add hits to this count.
    w.enemies.clear();
    w.playerShots.clear();
    w.enemyShots.clear();
    w.effects.clear();
    // The world owns the enemy and the test keeps a plain pointer. 1000 points outlast the largest
    // damage in the table, 250, so the target is still there to be asked after the tick.
    Enemy* target = w.Add(std::make_unique<StillEnemy>(px, py, 1000, HitBox{0, 0, 1, 1}));
    w.playerShots.emplace_back(Point(100, 200), 0, Point(1000, 200), kind);
    w.Tick();
    return 1000 - target->GetHitPoints();
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    Bullet b(Point(100, 200), 0, Point(1000, 200), r.kind);
    EXPECT_EQ(b.width, 25);
    const double x0 = b.x, y0 = b.y;  // the bomb stands at (0, 0) whatever it is given
    EXPECT_EQ(x0, r.kind == kShotBomb ? 0 : 100);
    StepShot(b);
    EXPECT_DOUBLE_EQ(b.x - x0, r.dx);
    EXPECT_EQ(b.y, y0);

    // The edges are built from the position before the step, not from b.x: the tick must test the
    // hit where the shot starts, even for kind 0, which moves 10 pixels in that tick.
    const double left = x0 + r.box.left, top = y0 + r.box.top, right = x0 + r.box.right, bottom = y0 + r.box.bottom;
    EXPECT_EQ(hitOn(r.kind, left, top), r.damage) << "top left corner";
    EXPECT_EQ(hitOn(r.kind, right - 1, bottom - 1), r.damage) << "bottom right corner";
    EXPECT_EQ(hitOn(r.kind, left - 1, top), 0) << "left of the box";
    EXPECT_EQ(hitOn(r.kind, right, top), 0) << "right of the box";
    EXPECT_EQ(hitOn(r.kind, left, top - 1), 0) << "above the box";
    EXPECT_EQ(hitOn(r.kind, left, bottom), 0) << "below the box";
  }
  // Nine rows with two hitting corners each, at 1000 a hit whatever the damage. A row added to the
  // table changes the 9.
  EXPECT_EQ(w.score, 9 * 2 * 1000) << "every hit scored, no target destroyed";
}

TEST_F(Actors, StraightShotsFlyAlongTheirAngleAndCycleTheirCells) {
  struct Row {
    int kind, angle;
    // Movement per step. Angles turn towards growing y, which is down the screen, so kind 6 at 90°
    // gives (0, 5) and kind 10 at 270° gives (0, -10).
    double dx, dy;
    int row;                // sheet row (y / 25)
    std::vector<int> cells; // columns of successive draws
  } rows[] = {
      {0, 0, 10, 0, 0, {0, 1, 0, 1}},
      {6, 90, 0, 5, 2, {0, 1, 2, 3, 0}},
      {7, 180, -5, 0, 3, {0, 1, 2, 3, 0}},
      {10, 270, 0, -10, 8, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    Bullet b(Point(300, 200), r.angle, Point(), r.kind);
    for (size_t i = 0; i < r.cells.size(); ++i) {
      const DrawnCell d = StepShot(b);
      EXPECT_NEAR(b.x, 300 + r.dx * (i + 1), 1e-9);
      EXPECT_NEAR(b.y, 200 + r.dy * (i + 1), 1e-9);
      // The shot moves first and is drawn at its new place, cut to whole pixels. The box is taken
      // from b.x and b.y, not from the table, because a rounding error just under a whole number
      // would cut to one pixel less.
      EXPECT_EQ(d.box, MakeRect(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.x) + 25,
                                static_cast<int>(b.y) + 25));
      EXPECT_EQ(d.column, r.cells[i]);
      EXPECT_EQ(d.row, r.row);
    }
  }
}

TEST_F(Actors, TheBeamStaysPutReachesAcrossAndFadesOverFortyDraws) {
  Bullet beam(Point(100, 50), 0, Point(), kShotBeam);
  for (int n = 0; n < 40; ++n) {
    ASSERT_FALSE(beam.IsDead()) << n;
    const DrawnCell d = StepShot(beam);
    ASSERT_TRUE(d.any);
    EXPECT_EQ(d.box, MakeRect(100, 50, 640, 75));  // stretched to x 800, clipped by the screen
    // The first draw expects the cap of 254, the second 249, and the fortieth 255 − 6 × 39 = 21.
    // The beam is then dead and a further step draws nothing.
    EXPECT_NEAR(d.alpha, std::min(254, 255 - 6 * n), 1) << n;
    EXPECT_EQ(beam.hitBox.right, 800);
  }
  EXPECT_TRUE(beam.IsDead());
  EXPECT_FALSE(StepShot(beam).any);
  EXPECT_EQ(beam.x, 100);
}

TEST_F(Actors, TheBombFlashesOnItsFirstStepAndIsSpentOnItsSecond) {
  Bullet bomb(Point(50, 60), 0, Point(), kShotBomb);
  EXPECT_FALSE(StepShot(bomb).any);
  EXPECT_FALSE(bomb.IsDead());
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects.front().kind, kEffectBombFlash);
  StepShot(bomb);
  EXPECT_TRUE(bomb.IsDead());
  EXPECT_EQ(effects.size(), 1u);
}

TEST_F(Actors, TheMissileAcceleratesAndLeavesATrail) {
  Bullet missile(Point(100, 100), 45, Point(), kShotMissile);
  std::vector<double> xs;
  for (int i = 0; i < 40; ++i) {
    missile.Step(target, effects);
    xs.push_back(missile.x);
  }
  EXPECT_EQ(xs[0], 101);           // 1/32 accumulated, nothing yet added to the speed
  EXPECT_EQ(missile.y, 100);       // the angle is ignored
  EXPECT_GT(xs[39] - xs[38], 1.0);  // the accumulated push has turned into speed
  // One puff a step, oldest first. Its height is the shot's middle: 100 + 25 / 2 = 112.5.
  ASSERT_EQ(effects.size(), 40u);
  EXPECT_EQ(effects.front().kind, kEffectPuffLeft);
  EXPECT_EQ(effects.front().x, 99);
  EXPECT_EQ(effects.front().y, 112.5);
}

TEST_F(Actors, AimedShotsFlyAtTheirAimPointAndLockOnceClose) {
  // From (0, 0) at (300, 400): 7 per tick along (0.6, 0.8).
  Bullet aimed(Point(0, 0), 0, Point(300, 400), kShotAimed);
  StepShot(aimed);
  EXPECT_NEAR(aimed.x, 4.2, 1e-9);
  EXPECT_NEAR(aimed.y, 5.6, 1e-9);
  // The way is 500 long, about 72 steps of 7, so 80 are enough to lock; the limit also ends the
  // loop if the lock never comes.
  for (int i = 0; i < 80 && aimed.counter == 0; ++i) StepShot(aimed);
  ASSERT_EQ(aimed.counter, 1);
  const double vx = aimed.velocityX, vy = aimed.velocityY, x = aimed.x;
  StepShot(aimed);  // carries on past the aim point with the same velocity
  EXPECT_EQ(aimed.x, x + vx);
  EXPECT_GT(aimed.y, 400);
  EXPECT_EQ(aimed.velocityY, vy);

  // The distance is about 7.1, so the shot is locked from the start: it flies 7 to the right
  // instead of turning towards (105, 105).
  Bullet born(Point(100, 100), 0, Point(105, 105), kShotAimed);  // within 10 of its aim point
  const DrawnCell d = StepShot(born);
  EXPECT_EQ(born.x, 107);
  EXPECT_EQ(born.y, 100);
  EXPECT_EQ(d.row, 3);
}

TEST_F(Actors, TheFastAimedShotSpeedsUpOnItsTwentyFifthStepUnlessLocked) {
  // 600 away, so it is still unlocked at step 25: 24 steps of 5 make 120, and the next one adds
  // 10.
  Bullet far(Point(0, 0), 0, Point(600, 0), kShotAimedFast);
  for (int i = 0; i < 24; ++i) StepShot(far);
  EXPECT_NEAR(far.x, 24 * 5, 1e-9);
  const DrawnCell d = StepShot(far);
  EXPECT_NEAR(far.x, 24 * 5 + 10, 1e-9);
  EXPECT_EQ(d.row, 4);

  // Only 30 away, it locks after a few steps of 5. Thirty steps take it past the twenty-fifth,
  // where an unlocked shot would have sped up.
  Bullet near(Point(0, 0), 0, Point(30, 0), kShotAimedFast);
  for (int i = 0; i < 30; ++i) StepShot(near);
  EXPECT_EQ(near.counter, 1);
  EXPECT_EQ(near.velocityX, 5);  // locked before the speed-up: keeps its old velocity
}

TEST_F(Actors, EffectsShowTheirCellsSizesAlphasAndLengths) {
  struct Row {
    int kind, half, row, length;
    bool animated;
    int alphaStep;
  } rows[] = {
      {0, 40, 0, 10, true, 0},  {1, 20, 1, 10, true, 0},   {2, 10, 2, 5, false, 51},
      {3, 10, 2, 5, false, 51}, {4, 10, 3, 3, false, 85}, {5, 80, 4, 10, true, 0},
      {6, 160, 0, 10, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    Effect e(Point(320, 240), r.kind);
    for (int f = 0; f < r.length; ++f) {
      ASSERT_FALSE(e.IsDone());
      // Effects are drawn before they drift, the reverse of shots, so the box is expected around
      // the x from before the step.
      const double x = e.x;
      const DrawnCell d = StepEffect(e);
      // The fade is already applied on the first draw. A step of 51 gives 204, 153, 102, 51, 0, so
      // the fifth draw counts towards the length but leaves no pixel.
      const int alpha = std::min(254, 255 - r.alphaStep * (f + 1));
      if (alpha == 0) {
        EXPECT_FALSE(d.any);
        continue;
      }
      const int cx = static_cast<int>(x);
      EXPECT_EQ(d.box, MakeRect(std::max(0, cx - r.half), std::max(0, 240 - r.half), std::min(640, cx + r.half),
                                std::min(480, 240 + r.half)));
      EXPECT_NEAR(d.alpha, alpha, 1);
      // Row and column can only be read from the drawn colours, so faint draws are left out: kind
      // 2 is checked at 204, 153 and 102 but not at 51.
      if (alpha > 100) {
        EXPECT_EQ(d.row, r.row);
        EXPECT_EQ(d.column, r.animated ? f : 0);
      }
    }
    EXPECT_TRUE(e.IsDone());
    EXPECT_FALSE(StepEffect(e).any);
  }
  Effect left(Point(100, 100), kEffectPuffLeft), right(Point(100, 100), kEffectPuffRight);
  left.Step(target);
  right.Step(target);
  EXPECT_EQ(left.x, 99);
  EXPECT_EQ(right.x, 101);
}

TEST_F(Actors, TheBombFlashGrowsFromTheScreenCentreAndFades) {
  // The given point (10, 10) has no influence: the boxes are centred on (320, 240). After the
  // first draw of 160 pixels, the second is 30 wide and the thirtieth 29 × 30 = 870.
  Effect flash(Point(10, 10), kEffectBombFlash);
  std::vector<DrawnCell> draws;
  while (!flash.IsDone()) draws.push_back(StepEffect(flash));
  ASSERT_EQ(draws.size(), 35u);
  EXPECT_EQ(draws[0].box, MakeRect(240, 160, 400, 320));
  EXPECT_EQ(draws[0].column, 0);
  EXPECT_EQ(draws[1].box, MakeRect(305, 225, 335, 255));
  EXPECT_EQ(draws[1].column, 1);
  EXPECT_EQ(draws[1].row, 5);
  EXPECT_EQ(draws[29].box, MakeRect(0, 0, 640, 480));  // 870 wide, clipped
  const int fades[] = {96, 80, 64, 48, 32, 16};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(draws[29 + i].alpha, fades[i], 1) << i;
}

TEST(PlayerShots, LeaveAtTheScreenBoundsAndTheRestAreStepped) {
  StageWorld w;
  // A shot stays while −100 < x < 690 and −100 < y < 530; a shot exactly on a limit is removed.
  struct Row {
    double x, y;
    bool stays;
  } rows[] = {
      {689, 200, true}, {690, 200, false}, {-99.5, 200, true}, {-100, 200, false},
      {300, 529, true}, {300, 530, false}, {300, -99.5, true}, {300, -100, false},
  };
  for (const Row& r : rows) w.playerShots.emplace_back(Point(r.x, r.y), 0, Point(), 3);  // kind 3 never moves
  // Last in the list, behind removed shots, it must still get its one step from 300 to 310, so
  // removal may not end or upset the walk.
  w.playerShots.emplace_back(Point(300, 300), 0, Point(), kShotMachineGun);
  w.game.StepPlayerShots(w.playerShots, w.effects);
  std::vector<std::pair<double, double>> left;
  for (const Bullet& s : w.playerShots) left.emplace_back(s.x, s.y);
  std::vector<std::pair<double, double>> expected;
  for (const Row& r : rows)
    if (r.stays) expected.emplace_back(r.x, r.y);
  expected.emplace_back(310, 300);
  EXPECT_EQ(left, expected);
}
