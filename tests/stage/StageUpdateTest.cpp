#include <gtest/gtest.h>

#include "game/stage/EnemyTypes.h"
#include "game/stage/HitTest.h"
#include "game/stage/Timeline.h"
#include "tests/stage/StageTestSupport.h"

namespace {

// A shot that neither moves nor draws, with a given box (kind 3 has no behaviour).
Bullet Still(double x, double y, int damage, HitBox box = HitBox{0, 0, 10, 10}, int kind = 3) {
  Bullet b(Point(x, y), 0, Point(), kind);
  b.damage = damage;
  b.hitBox = box;
  return b;
}

}  // namespace

TEST(HitTest, BoxesThatOnlyTouchDoNotOverlap) {
  const HitBox box{0, 0, 10, 10};
  struct Row {
    double bx, by;
    bool overlap;
  } rows[] = {{10, 0, false}, {9.5, 0, true}, {-10, 0, false}, {-9.5, 0, true},
              {0, 10, false}, {0, 9.5, true}, {0, -10, false}, {0, -9.5, true}};
  for (const Row& r : rows) EXPECT_EQ(HitBoxesOverlap(0, 0, box, r.bx, r.by, box), r.overlap) << r.bx << "," << r.by;
  // Offsets count: the ship's core from 26 to 37 against a box from 0 to 26 touches only.
  const PlayerShip ship{nullptr, 0.0, 0.0, 100, 6, 1, 7, 4};
  EXPECT_FALSE(HitBoxesOverlap(0, 0, ship.GetHitBox(), 0, 0, HitBox{0, 0, 26, 50}));
  EXPECT_TRUE(HitBoxesOverlap(0, 0, ship.GetHitBox(), 0, 0, HitBox{0, 0, 27, 50}));
}

// The ship collides through its own 11×15 core, 26–37 across and 17–32 down from its corner:
// with the ship at (100, 100), x 126–137 and y 117–132. A 7×7 enemy shot (offsets 9–16)
// just touching each edge misses; half a pixel further in, it hits for 20.
TEST(StageUpdate, EnemyShotsMeetTheShipOnlyInsideItsCore) {
  const struct {
    const char* edge;
    double x, y;
    bool hits;
  } rows[] = {
      {"left", 110, 110, false},   {"left", 110.5, 110, true},    // shot right = x + 16 against 126
      {"right", 128, 110, false},  {"right", 127.5, 110, true},   // shot left = x + 9 against 137
      {"top", 120, 101, false},    {"top", 120, 101.5, true},     // shot bottom = y + 16 against 117
      {"bottom", 120, 123, false}, {"bottom", 120, 122.5, true},  // shot top = y + 9 against 132
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.edge << " " << r.x << "," << r.y);
    StageWorld w;
    w.ship.SetPosition(100, 100);
    w.enemyShots.push_back(Still(r.x, r.y, 20, HitBox{9, 9, 16, 16}));
    w.Tick();
    EXPECT_EQ(w.ship.hitPoints, r.hits ? 80 : 100);
    EXPECT_EQ(w.enemyShots.size(), r.hits ? 0u : 1u);
  }
}

TEST(StageUpdate, RammingCostsBothSidesEveryTickOfContactAndScoresNothing) {
  StageWorld w;
  // The ship's core is x 26–37, y 257–272; this enemy covers it and stays put.
  Enemy* e = w.Add(std::make_unique<StillEnemy>(0, 230, 20));
  w.Tick();
  EXPECT_EQ(e->GetHitPoints(), 10);
  EXPECT_EQ(w.ship.hitPoints, 90);
  ASSERT_GE(w.effects.size(), 2u);
  auto it = w.effects.begin();
  EXPECT_EQ(it->kind, kEffectSpark);
  EXPECT_EQ(it->x, 35);
  EXPECT_EQ(it->y, 270);
  ++it;
  EXPECT_EQ(it->x, 25);
  EXPECT_EQ(it->y, 255);
  w.Tick();
  EXPECT_TRUE(w.enemies.empty());
  EXPECT_EQ(w.ship.hitPoints, 80);
  EXPECT_EQ(w.score, 0);

  // A sturdier enemy: 100 hit points of hull last ten ticks of contact.
  w.Add(std::make_unique<StillEnemy>(0, 230, 1000));
  for (int i = 0; i < 7; ++i) w.Tick();
  EXPECT_TRUE(w.alive);
  w.Tick();
  EXPECT_FALSE(w.alive);
  EXPECT_EQ(w.ship.hitPoints, 0);
  EXPECT_DOUBLE_EQ(w.deathTime, w.now);
  EXPECT_EQ(w.EventCount<platform::ShipDestroyed>(), 1);
}

// One tick in which everything meets: the ship rams a 20-point craft, a gun shot of the
// player's is on that craft, and an enemy shot is on the ship. Ramming comes first (the craft
// is left with 10), then the player's shots (the gun shot destroys it and scores), then the
// enemy's shots (the ship is hit once more). Any other order leaves another score, another
// hull or the sparks and the explosion in another order: shots first would score 1000 and
// leave the ram to destroy the craft; the enemy's shot before the player's would put its spark
// before the explosion.
TEST(StageUpdate, RammingThenThePlayersShotsThenTheEnemysShotsInOneTick) {
  StageWorld w;
  Enemy* craft = w.Add(std::make_unique<StillEnemy>(0, 230, 20));  // over the ship's core (26–37, 257–272)
  w.playerShots.push_back(Still(40, 232, 10));                      // on the craft only
  w.enemyShots.push_back(Still(28, 260, 20));                       // on the ship's core
  w.Tick();
  EXPECT_EQ(craft->GetHitPoints(), 0);
  EXPECT_TRUE(w.enemies.empty());
  EXPECT_EQ(w.score, 1000 + 5000);
  EXPECT_EQ(w.ship.hitPoints, 100 - 10 - 20);
  EXPECT_TRUE(w.alive);
  EXPECT_TRUE(w.playerShots.empty());
  EXPECT_TRUE(w.enemyShots.empty());
  struct Seen {
    int kind;
    double x, y;
  };
  std::vector<Seen> seen;
  for (const Effect& e : w.effects) seen.push_back({e.kind, e.x, e.y});
  ASSERT_GE(seen.size(), 4u);
  seen.resize(4);  // what the ship's own step adds comes after
  const std::vector<Seen> expected = {
      {kEffectSpark, 35, 270},      // ramming: the spark on the ship (ship + (35, 30))...
      {kEffectSpark, 25, 255},      // ...and on the craft's centre
      {kEffectExplosion, 25, 255},  // the player's shot destroys the craft
      {kEffectSpark, 53, 285},      // the enemy's shot hits the ship (shot + (25, 25))
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].kind, expected[i].kind) << "effect " << i;
    EXPECT_EQ(seen[i].x, expected[i].x) << "effect " << i;
    EXPECT_EQ(seen[i].y, expected[i].y) << "effect " << i;
  }
}

TEST(StageUpdate, AKillRestartsTheScanSoABeamHitsAnEarlierEnemyAgain) {
  StageWorld w;
  w.alive = false;  // keep the ship out of it
  Enemy* first = w.Add(std::make_unique<StillEnemy>(300, 100, 100));
  Enemy* second = w.Add(std::make_unique<StillEnemy>(400, 100, 4));
  Bullet beam(Point(200, 100), 0, Point(), kShotBeam);
  beam.hitBox.right = 800;  // as after its first step
  w.playerShots.push_back(beam);
  w.Tick();
  EXPECT_EQ(first->GetHitPoints(), 92);  // hit, then hit again after the second one died
  EXPECT_EQ(w.enemies.size(), 1u);
  EXPECT_EQ(second->GetHitPoints(), 0);
  EXPECT_EQ(w.score, 1000 + 1000 + 5000 + 1000);
  EXPECT_EQ(w.playerShots.size(), 1u);  // the beam pierces
}

TEST(StageUpdate, AGunShotIsUsedUpOnTheFirstEnemyInListOrder) {
  StageWorld w;
  w.alive = false;
  Enemy* second = w.Add(std::make_unique<StillEnemy>(400, 100, 100));
  Enemy* first = w.Add(std::make_unique<StillEnemy>(300, 100, 100));
  w.playerShots.push_back(Still(340, 110, 10, HitBox{0, 0, 70, 10}));  // over both
  w.Tick();
  EXPECT_EQ(second->GetHitPoints(), 90);
  EXPECT_EQ(first->GetHitPoints(), 100);
  EXPECT_TRUE(w.playerShots.empty());
  ASSERT_EQ(w.CountEffects(kEffectSpark), 1);
  EXPECT_EQ(w.effects.front().x, 400);  // at the enemy's hit-box left, the shot's y + 12
  EXPECT_EQ(w.effects.front().y, 122);
  EXPECT_EQ(w.score, 1000);
}

TEST(StageUpdate, NothingScoresOrHurtsTheShipOnceCleared) {
  StageWorld w;
  w.cleared = true;
  w.Add(std::make_unique<StillEnemy>(300, 100, 10));
  w.playerShots.push_back(Still(310, 110, 10));
  w.enemyShots.push_back(Still(30, 260, 20));  // on the ship's core
  w.Tick();
  EXPECT_TRUE(w.enemies.empty());
  EXPECT_EQ(w.score, 0);
  EXPECT_EQ(w.ship.hitPoints, 100);
  EXPECT_TRUE(w.enemyShots.empty());  // still spent on the ship
  EXPECT_EQ(w.CountEffects(kEffectSpark), 1);
}

// After the clear the ship still rams: the enemy loses 10 a tick and both sparks are made,
// but the ship keeps its hull, and the kill by ramming scores nothing as ever.
TEST(StageUpdate, RammingWhileClearedHurtsOnlyTheEnemy) {
  StageWorld w;
  w.cleared = true;
  Enemy* e = w.Add(std::make_unique<StillEnemy>(0, 230, 30));  // over the ship's core
  w.Tick();
  EXPECT_EQ(e->GetHitPoints(), 20);
  EXPECT_EQ(w.ship.hitPoints, 100);
  EXPECT_EQ(w.CountEffects(kEffectSpark), 2);
  w.Tick();
  w.Tick();
  EXPECT_TRUE(w.enemies.empty());
  EXPECT_EQ(w.ship.hitPoints, 100);
  EXPECT_TRUE(w.alive);
  EXPECT_EQ(w.score, 0);
  EXPECT_EQ(w.CountEffects(kEffectExplosion), 1);
}

// Gun shots of 10 kill each craft in its hit points / 10 hits: 2, 1, 4, 1, 1, 1 for types 1
// to 6 (20, 10, 40, 10, 10, 10 hit points) and 500 for the boss (5000); every hit scores
// 1000 and the kill 5000 more.
TEST(StageUpdate, GunHitsToKillEachCraftType) {
  const struct {
    int type;
    int hits;
  } rows[] = {{1, 2}, {2, 1}, {3, 4}, {4, 1}, {5, 1}, {6, 1}, {7, 500}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    StageWorld w;
    w.alive = false;  // only the gun's shots meet the craft
    EnemyPictures none{};
    Enemy* e = w.Add(MakeEnemy(r.type, none, Point(300, 200)));
    int hits = 0;
    while (!w.enemies.empty() && hits < 1000) {
      // One shot a tick, placed so that its box (2–23, 8–15) lies inside the craft's.
      const HitBox box = e->GetHitBox();
      w.playerShots.push_back(Bullet(Point(e->x + box.left - 1, e->y + box.top - 7), 0, Point(), kShotMachineGun));
      w.Tick();
      ++hits;
    }
    EXPECT_EQ(hits, r.hits);
    EXPECT_EQ(w.score, 1000 * r.hits + 5000);
  }
}

TEST(StageUpdate, EveryShotAfterTheFatalOneRunsTheDestructionAgain) {
  StageWorld w;
  w.ship.hitPoints = 10;
  for (int i = 0; i < 3; ++i) w.enemyShots.push_back(Still(30, 260, 20));
  w.Tick();
  EXPECT_FALSE(w.alive);
  EXPECT_TRUE(w.enemyShots.empty());
  EXPECT_EQ(w.CountEffects(kEffectExplosion), 3);
  EXPECT_EQ(w.CountEffects(kEffectSpark), 0);
  EXPECT_EQ(w.EventCount<platform::ShipDestroyed>(), 1);
}

TEST(StageUpdate, EnemiesAndTheirShotsLeaveAtTheWideBounds) {
  StageWorld w;
  w.alive = false;
  struct Row {
    double x, y;
    bool stays;
  } rows[] = {{-349, 200, true}, {-350, 200, false}, {939, 200, true}, {940, 200, false},
              {300, -349, true}, {300, -350, false}, {300, 779, true}, {300, 780, false}};
  std::vector<Enemy*> staying;
  for (const Row& r : rows) {
    Enemy* e = w.Add(std::make_unique<StillEnemy>(r.x, r.y, 10));
    if (r.stays) staying.push_back(e);
    w.enemyShots.push_back(Still(r.x, r.y, 10));
  }
  w.Tick();
  EXPECT_EQ(std::vector<Enemy*>(w.enemies.begin(), w.enemies.end()), staying);
  std::vector<double> shotXs, expectedXs;
  for (const Bullet& s : w.enemyShots) shotXs.push_back(s.x + s.y);
  for (const Row& r : rows)
    if (r.stays) expectedXs.push_back(r.x + r.y);
  EXPECT_EQ(shotXs, expectedXs);
  EXPECT_EQ(w.score, 0);
  EXPECT_EQ(w.CountEffects(kEffectExplosion), 0);
}

TEST(StageUpdate, TheBombHitsOnceOnTheNextTickAndThenClearsEnemyShots) {
  StageWorld w;
  Enemy* big = w.Add(std::make_unique<StillEnemy>(300, 100, 1000));
  w.enemyShots.push_back(Still(600, 50, 10));
  w.input.keyC = true;
  w.Tick();  // the bomb is let go and flashes
  w.input = {};
  EXPECT_EQ(big->GetHitPoints(), 1000);
  EXPECT_EQ(w.bombs, 2);
  EXPECT_EQ(w.CountShots(kShotBomb), 1);
  EXPECT_EQ(w.CountEffects(kEffectBombFlash), 1);
  // A craft that enters now shoots during the bomb's collision tick.
  Enemy* gunner = w.Add(std::make_unique<EnemyType1>(nullptr, Point(500, 300)));
  gunner->hitPoints = 1000;
  w.Tick();  // one collision pass, then every enemy shot goes with the spent bomb
  EXPECT_EQ(big->GetHitPoints(), 900);
  EXPECT_EQ(gunner->GetHitPoints(), 900);
  EXPECT_EQ(gunner->counter, 216);  // it did fire this tick
  EXPECT_EQ(w.score, 2000);
  // Each survivor gets the bomb's spark, an explosion cell at its centre.
  std::vector<std::pair<double, double>> sparks;
  for (const Effect& e : w.effects)
    if (e.kind == kEffectExplosion) sparks.emplace_back(e.x, e.y);
  EXPECT_EQ(sparks, (std::vector<std::pair<double, double>>{{325, 125}, {525, 325}}));
  EXPECT_TRUE(w.enemyShots.empty());
  EXPECT_EQ(w.CountShots(kShotBomb), 0);
  w.Tick();
  EXPECT_EQ(big->GetHitPoints(), 900);
}
