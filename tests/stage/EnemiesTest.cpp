#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/stage/EnemyTypes.h"
#include "game/stage/Timeline.h"
#include "platform/system/Random.h"
#include "tests/stage/StageTestSupport.h"

namespace {

// Steps one enemy at a time against a ship at its start position (aim point 10, 250).
struct EnemyBench {
  EnemyBench() {
    ResetRingPhase();
    platform::ResetRand();
    target.Create(640, 480, 24);
  }
  std::unique_ptr<Enemy> Make(int type, double x, double y, const Picture* picture = nullptr) {
    EnemyPictures pictures{};
    pictures.fill(picture);
    return MakeEnemy(type, pictures, Point(x, y));
  }
  size_t Step(Enemy& e) {
    const size_t before = shots.size();
    FillPicture(target, 0);
    e.Step(target, shots, effects, ship);
    return shots.size() - before;
  }

  Picture target;
  PlayerShip ship{nullptr, 0.0, 240.0, 100, 6, 1, 7, 4};
  BulletList shots;
  EffectList effects;
};

int Count(const BulletList& shots, int kind) {
  return static_cast<int>(std::count_if(shots.begin(), shots.end(), [kind](const Bullet& b) { return b.kind == kind; }));
}

}  // namespace

TEST(Enemies, OrdinaryCraftShootOnTheirFirstStepAndThenEveryPeriod) {
  struct Row {
    int type;
    int kind;
    Point muzzle;
    int angle;
    bool aimed;
    int period;
  } rows[] = {
      {1, kShotEnemyStraight, {691, 70}, 180, false, 4},
      {2, kShotAimed, {687, 70}, 0, true, 25},
      {4, kShotAimed, {725, 85}, 0, true, 30},
      {5, kShotAimed, {725, 85}, 0, true, 15},
      {6, kShotAimed, {725, 85}, 0, true, 15},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    EnemyBench b;
    auto e = b.Make(r.type, 700, 60);
    ASSERT_EQ(b.Step(*e), 1u);
    const Bullet& shot = b.shots.front();
    EXPECT_EQ(shot.kind, r.kind);
    EXPECT_EQ(shot.x, r.muzzle.x);
    EXPECT_EQ(shot.y, r.muzzle.y);
    EXPECT_EQ(shot.angle, r.angle);
    EXPECT_EQ(shot.targetX, r.aimed ? 10 : 0);
    EXPECT_EQ(shot.targetY, r.aimed ? 250 : 0);
    std::vector<int> firedOn;
    for (int tick = 1; tick <= r.period; ++tick)
      if (b.Step(*e)) firedOn.push_back(tick);
    EXPECT_EQ(firedOn, std::vector<int>{r.period});
  }
}

TEST(Enemies, TheRotatingGunTurnsThirtySixDegreesAShotAndHoldsFireAtTheLeftEdge) {
  EnemyBench b;
  auto e = b.Make(1, 700, 60);
  for (int i = 0; i < 9; ++i) b.Step(*e);
  std::vector<int> angles;
  for (const Bullet& s : b.shots) angles.push_back(s.angle);
  EXPECT_EQ(angles, (std::vector<int>{180, 216, 252}));

  auto edge = b.Make(1, 2, 200);  // x becomes 0: moves and turns, but no shot
  EXPECT_EQ(b.Step(*edge), 0u);
  EXPECT_EQ(edge->x, 0);
  EXPECT_EQ(edge->counter, 216);
  EXPECT_EQ(edge->frame, 1);
}

TEST(Enemies, TheWaveFlierFollowsASineAboutItsStartingLine) {
  // 5 pixels left a tick; 10 degrees further round the wave a tick, 25 pixels either side of
  // the line it started on, starting at 0 degrees: sin 10° = 0.173648, sin 60° = 0.866025.
  const struct {
    int tick;
    double x, y;
  } path[] = {{1, 695, 100},        {2, 690, 104.341204}, {4, 680, 112.5}, {7, 665, 121.650635},
              {10, 650, 125},       {19, 605, 100},       {28, 560, 75},   {37, 515, 100},
              {38, 510, 104.341204}};
  EnemyBench b;
  auto e = b.Make(4, 700, 100);
  int tick = 0;
  for (const auto& p : path) {
    while (tick < p.tick) {
      b.Step(*e);
      ++tick;
    }
    EXPECT_EQ(e->x, p.x) << "tick " << tick;
    EXPECT_NEAR(e->y, p.y, 1e-6) << "tick " << tick;
  }
  EXPECT_EQ(b.effects.size(), 2u * 38) << "two exhaust puffs a tick";
}

TEST(Enemies, TheBurstCraftAimsUntilCount38ThenFiresFiveBurstsOfThree) {
  EnemyBench b;
  auto e = b.Make(3, 850, 200);
  for (int tick = 0; tick < 39; ++tick) b.Step(*e);
  b.ship.SetPosition(300, 100);  // too late: the aim point was taken at count 38
  b.Step(*e);                    // count 39
  EXPECT_TRUE(b.shots.empty());
  std::vector<int> firedOn;
  for (int tick = 40; tick < 50; ++tick)
    if (b.Step(*e)) firedOn.push_back(tick);
  EXPECT_EQ(firedOn, (std::vector<int>{40, 42, 44, 46, 48}));
  ASSERT_EQ(b.shots.size(), 15u);
  auto it = b.shots.begin();
  const double targetsY[] = {250, 310, 210};
  for (double ty : targetsY) {
    EXPECT_EQ(it->kind, kShotAimedFast);
    EXPECT_EQ(it->targetX, 10);
    EXPECT_EQ(it->targetY, ty);
    EXPECT_EQ(it->x, 850 - 4 * 41 + 25);
    ++it;
  }
  b.Step(*e);  // count 0 again: tracking the ship where it is now
  EXPECT_EQ(e->auxX, 310);
  EXPECT_EQ(e->auxY, 110);
}

TEST(Enemies, DiversAndClimbersTurnOnlyBelowX500AndStopTurning) {
  const Picture sheet = MakeCellSheet(550, 50, 50);
  struct Row {
    int type;
    double dy;
    int lastStage;
    std::vector<int> columns;  // drawn cell column for turn stages 0, 1, ... last
  } rows[] = {{5, 3, 4, {0, 7, 8, 9, 10}}, {6, -3, 5, {0, 1, 2, 3, 4, 5}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    EnemyBench b;
    auto e = b.Make(r.type, 506, 200, &sheet);
    b.Step(*e);  // x is now exactly 500: still level
    EXPECT_EQ(e->y, 200);
    EXPECT_EQ(ReadDrawn(b.target).column, 0);
    for (int stage = 1; stage <= r.lastStage + 2; ++stage) {
      b.Step(*e);
      const int expectedStage = std::min(stage, r.lastStage);
      EXPECT_EQ(e->counter, expectedStage);
      EXPECT_EQ(e->y, 200 + r.dy * stage);
      EXPECT_EQ(ReadDrawn(b.target).column, r.columns[expectedStage]);
    }
  }
}

// One step from (700, 60) moves each type left by its speed: 2, 4, 4, 5, 6, 6 and the boss 5.
// The wave flier's first step leaves it on its line (sin 0°); the diver and the climber,
// still right of 500, fly level; from (505, 200) one step takes them to 499, below 500,
// and turns them 3 pixels down or up.
TEST(Enemies, OneStepMovesEachTypeBySpeed) {
  const struct {
    int type;
    double startX, startY;
    double x, y;
    int turnStage;  // the counter after the step (type 5 and 6: the turn stage)
  } rows[] = {
      {1, 700, 60, 698, 60, -1}, {2, 700, 60, 696, 60, -1},  {3, 700, 60, 696, 60, -1},
      {4, 700, 60, 695, 60, -1}, {5, 700, 60, 694, 60, 0},   {6, 700, 60, 694, 60, 0},
      {7, 700, 60, 695, 60, -1}, {5, 505, 200, 499, 203, 1}, {6, 505, 200, 499, 197, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type << " from " << r.startX << "," << r.startY);
    EnemyBench b;
    auto e = b.Make(r.type, r.startX, r.startY);
    b.Step(*e);
    EXPECT_EQ(e->x, r.x);
    EXPECT_EQ(e->y, r.y);
    if (r.turnStage >= 0) EXPECT_EQ(e->counter, r.turnStage);
  }
}

// Types 1 and 2 share a five-frame picture: type 1 turns a frame with each shot, every 4th
// tick from its first; type 2 every second tick from its third (its toggle starts at 180).
TEST(Enemies, TheTwoSmallCraftAnimateAtTheirOwnPace) {
  const Picture sheet = MakeCellSheet(250, 50, 50);
  const struct {
    int type;
    std::vector<int> columns;  // the frame drawn on steps 1, 2, ...
  } rows[] = {{1, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 0}},
              {2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 0}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    EnemyBench b;
    auto e = b.Make(r.type, 400, 200, &sheet);
    std::vector<int> drawn;
    for (size_t i = 0; i < r.columns.size(); ++i) {
      b.Step(*e);
      drawn.push_back(ReadDrawn(b.target).column);
    }
    EXPECT_EQ(drawn, r.columns);
  }
}

TEST(Enemies, DamageStopsAtZeroAndExplosionsComeFromTheCentre) {
  EnemyBench b;
  auto small = b.Make(2, 100, 100);
  small->Damage(25);
  EXPECT_EQ(small->GetHitPoints(), 0);
  auto boss = b.Make(7, 640, 200);
  small->Explode(b.effects);
  boss->Explode(b.effects);
  ASSERT_EQ(b.effects.size(), 2u);
  EXPECT_EQ(b.effects.front().kind, kEffectExplosion);
  EXPECT_EQ(b.effects.front().x, 125);
  EXPECT_EQ(b.effects.back().kind, kEffectBigExplosion);
  EXPECT_EQ(b.effects.back().x, 715);
  EXPECT_EQ(b.effects.back().y, 275);
}

TEST(Boss, StandsStillOnItsClockWhileFlyingIn) {
  EnemyBench b;
  auto boss = b.Make(7, 640, 200);
  for (int tick = 0; tick < 48; ++tick) {
    EXPECT_EQ(b.Step(*boss), 0u) << tick;
    EXPECT_EQ(boss->counter, 0);
  }
  EXPECT_EQ(boss->x, 400);
  size_t fired = 0;
  for (int tick = 0; tick < 30; ++tick) fired += b.Step(*boss);
  EXPECT_GT(fired, 0u);
  EXPECT_EQ(boss->counter, 30);
}

TEST(Boss, RelocatesEveryHundredClockTicksOnlyBelow2000HitPoints) {
  // The generator as a program starts it gives 41 and then 18467 (the classic C runtime's
  // first two numbers): the jump goes to x = 300 + 41 % 100, y = 18467 % 300.
  const struct {
    int hp;
    int clockBefore;
    double startX;
    double x, y;
  } rows[] = {
      {2000, 99, 400, 400, 200},  // at exactly 2000 it stays
      {1999, 99, 400, 341, 167},  // clock 100
      {1999, 98, 400, 400, 200},  // clock 99
      {1999, 100, 400, 400, 200}, // clock 101
      {1999, 999, 400, 341, 167}, // the clock comes round to 0
      {1999, 99, 405, 400, 200},  // still flying in: it moves, and its clock goes back to 0
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.hp << " hp, clock " << r.clockBefore << " + 1, x " << r.startX);
    EnemyBench b;  // the generator at its starting state
    auto boss = b.Make(7, r.startX, 200);
    boss->hitPoints = r.hp;
    boss->counter = r.clockBefore;
    boss->frame = 5;
    b.Step(*boss);
    EXPECT_EQ(boss->x, r.x);
    EXPECT_EQ(boss->y, r.y);
  }
}

TEST(Boss, ClockChoosesFanTripleAndRingShots) {
  struct Row {
    int counter, frame;  // before the step
    int fan, triple, ring;
  } rows[] = {
      {99, 3, 1, 0, 0},    // clock 100, frame 4: a fan shot
      {499, 2, 0, 3, 0},   // clock 500, frame 3: the triple shot
      {599, 3, 0, 0, 0},   // clock 600, frame 4: nothing
      {699, 3, 0, 0, 20},  // clock 700, frame 4: a rapid ring
      {709, 3, 1, 0, 20},  // clock 710: fan shots are back after 700
      {359, 29, 0, 0, 20}, // clock 360, frame 0: the slow ring
      {359, 3, 0, 0, 0},
      // The edges of each phase, on frame 12, where fan (every 4th) and triple (every 3rd)
      // frames meet and the slow ring (frame 0) does not fire.
      {348, 11, 1, 0, 0},   // 349: the last fan shot before the pause
      {349, 11, 0, 0, 0},   // 350: nothing
      {398, 11, 0, 0, 0},   // 399: nothing yet
      {399, 11, 0, 3, 0},   // 400: the triple shot begins
      {699, 11, 0, 3, 20},  // 700: the last triple shot, the first rapid ring, no fan yet
      {700, 11, 1, 0, 20},  // 701: fan shots again, the triple shot over
      {718, 11, 1, 0, 20},  // 719
      {719, 11, 1, 0, 20},  // 720: the last rapid ring of the burst
      {720, 11, 1, 0, 0},   // 721: back to the slow ring
      {798, 11, 1, 0, 0},   // 799
      {799, 11, 1, 0, 20},  // 800
      {820, 11, 1, 0, 0},   // 821
      {899, 11, 1, 0, 20},  // 900
      {919, 11, 1, 0, 20},  // 920
      {920, 11, 1, 0, 0},   // 921
      {999, 11, 1, 0, 0},   // 0: round again, fan shots
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.counter);
    EnemyBench b;
    auto boss = b.Make(7, 400, 200);
    boss->counter = r.counter;
    boss->frame = r.frame;
    b.Step(*boss);
    EXPECT_EQ(Count(b.shots, kShotBossFan), r.fan);
    EXPECT_EQ(Count(b.shots, kShotBossTriple), r.triple);
    EXPECT_EQ(Count(b.shots, kShotEnemyStraight), r.ring);
    for (const Bullet& s : b.shots) {
      if (s.kind == kShotBossFan) {
        EXPECT_GE(s.angle, 135);
        EXPECT_LE(s.angle, 224);
        EXPECT_EQ(s.y, 265);
      }
    }
    if (r.triple) {
      std::vector<double> ys;
      std::set<int> angles;
      for (const Bullet& s : b.shots) {
        if (s.kind != kShotBossTriple) continue;
        ys.push_back(s.y);
        angles.insert(s.angle);
      }
      EXPECT_EQ(ys, (std::vector<double>{258, 358, 158}));
      ASSERT_EQ(angles.size(), 1u) << "one angle for all three";
      EXPECT_GE(*angles.begin(), 179);
      EXPECT_LE(*angles.begin(), 181);
    }
  }
}

TEST(Boss, RingsAlternateBetweenTwentyAndTwentyOneAcrossBosses) {
  EnemyBench b;  // resets the ring phase as at program start
  std::vector<std::set<int>> rings;
  for (int n = 0; n < 3; ++n) {
    auto boss = b.Make(7, 400, 200);  // a new boss each time
    boss->counter = 359;
    boss->frame = 29;
    b.shots.clear();
    b.Step(*boss);
    std::set<int> angles;
    for (const Bullet& s : b.shots) angles.insert(s.angle);
    EXPECT_EQ(angles.size(), b.shots.size());
    rings.push_back(angles);
  }
  std::set<int> even, odd;
  for (int a = 0; a < 360; a += 18) even.insert(a);
  for (int a = -9; a < 369; a += 18) odd.insert(a);
  EXPECT_EQ(odd.size(), 21u);
  EXPECT_EQ(rings[0], even);
  EXPECT_EQ(rings[1], odd);
  EXPECT_EQ(rings[2], even);
}
