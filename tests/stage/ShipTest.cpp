#include <gtest/gtest.h>

#include "tests/stage/StageTestSupport.h"

TEST(PlayerShip, StaysInsideTheScreenWithoutSteppingPartway) {
  StageWorld w;
  w.input.left = true;
  w.Control();
  EXPECT_EQ(w.ship.x, 0);  // 0 − 6 is not above 0
  w.input = {};
  w.input.right = true;
  w.input.down = true;
  for (int i = 0; i < 200; ++i) w.Control();
  EXPECT_EQ(w.ship.x, 564);  // 564 + 6 + 70 = 640 is not below 640
  EXPECT_EQ(w.ship.y, 426);
  w.input = {};
  w.input.joyLeft = true;
  w.input.joyUp = true;
  for (int i = 0; i < 200; ++i) w.Control();
  EXPECT_EQ(w.ship.x, 6);
  EXPECT_EQ(w.ship.y, 6);
}

TEST(PlayerShip, UpAndDownTogetherCancelAndEveryTickLeavesExhaust) {
  StageWorld w;
  w.input.up = w.input.down = true;
  w.Control();
  EXPECT_EQ(w.ship.y, 240);
  EXPECT_EQ(ChooseShipCell(w.ship.drawnY, w.ship.y, w.ship.tilt), 0);
  w.input = {};
  for (int i = 0; i < 30; ++i) w.Control();
  ASSERT_EQ(w.effects.size(), 31u);
  for (const Effect& e : w.effects) {
    EXPECT_EQ(e.kind, kEffectPuffLeft);
    EXPECT_EQ(e.x, 12);
    EXPECT_GE(e.y, 240 + 29 - 2);
    EXPECT_LE(e.y, 240 + 29);
  }
}

TEST(PlayerShip, TiltsIntoTheFirstCellThenTheSteadyOne) {
  // Climbing twice shows the first climbing cell twice (tilt 0→1→2), then the steady one; a
  // dive straight after shows the steady dive at once; a level tick resets.
  double tilt = 0;
  struct Step {
    int drawnY;
    double y;
    int cell;
  } steps[] = {{240, 234, 50}, {234, 228, 50}, {228, 222, 100}, {222, 228, 200}, {228, 228, 0}, {228, 234, 150}};
  for (const Step& s : steps) EXPECT_EQ(ChooseShipCell(s.drawnY, s.y, tilt), s.cell);
}

TEST(Weapons, TheLaserCostsTwoPerTickAndNeedsMoreThanOne) {
  struct Row {
    int8_t energy, after;
    int beams;
  } rows[] = {{1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {100, 98, 1}};
  for (const Row& r : rows) {
    StageWorld w;
    w.laserEnergy = r.energy;
    w.input.keyX = true;
    w.Control();
    EXPECT_EQ(w.laserEnergy, r.after) << int(r.energy);
    EXPECT_EQ(w.CountShots(kShotBeam), r.beams) << int(r.energy);
  }
  StageWorld held;
  held.input.keyX = true;
  for (int i = 0; i < 60; ++i) held.Control();
  EXPECT_EQ(held.laserEnergy, 0);              // a full charge lasts 50 ticks
  EXPECT_EQ(held.CountShots(kShotBeam), 5);    // a beam every 10 ticks while it lasts
}

TEST(Weapons, ZHeldBlocksXAndC) {
  StageWorld w;
  w.input.keyX = w.input.keyC = true;
  w.input.button1 = true;  // Z on the joystick
  for (int i = 0; i < 5; ++i) w.Control();
  EXPECT_EQ(w.CountShots(kShotBeam) + w.CountShots(kShotBomb), 0);
  EXPECT_EQ(w.laserEnergy, 100);
  EXPECT_EQ(w.bombs, 3);
  EXPECT_EQ(w.CountShots(kShotMachineGun), 2);
}

TEST(Weapons, TheMachineGunFiresFourInEighteenAndRestartsAfterHalfASecond) {
  StageWorld w;
  w.input.keyZ = true;
  std::vector<int> firedOn;
  for (int tick = 0; tick < 36; ++tick) {
    const size_t before = w.playerShots.size();
    w.Control();
    if (w.playerShots.size() > before) firedOn.push_back(tick);
  }
  EXPECT_EQ(firedOn, (std::vector<int>{0, 3, 6, 9, 18, 21, 24, 27}));
  const Bullet& shot = w.playerShots.front();
  EXPECT_EQ(shot.x, 60);
  EXPECT_EQ(shot.y, 250);

  // Two ticks after a shot the next is not due; a pause of 0.5 s since the shot restarts.
  for (long pause : {499L, 500L}) {
    StageWorld p;
    p.input.keyZ = true;
    p.Control();  // shot at t0
    p.Control();  // t0 + 30
    p.harness.vp.clock.Advance(pause - 30 - 30);
    p.Control();  // t0 + pause
    EXPECT_EQ(p.playerShots.size(), pause >= 500 ? 2u : 1u) << pause;
  }
}

TEST(Weapons, BombsFireOnAFreshPressAndAgainAfterTwoSeconds) {
  StageWorld w;
  w.input.keyC = true;
  w.Control();
  EXPECT_EQ(w.bombs, 2);
  ASSERT_EQ(w.CountShots(kShotBomb), 1);
  EXPECT_EQ(w.playerShots.front().x, 0);  // placed at 35, 260 and moved to the corner
  for (int i = 0; i < 66; ++i) w.Control();  // held until 1.98 s after the bomb
  EXPECT_EQ(w.bombs, 2);
  w.Control();  // 2.01 s
  EXPECT_EQ(w.bombs, 1);

  // Released and pressed again within the 2 s: nothing, and nothing charged...
  w.input = {};
  w.Control();
  w.input.keyC = true;
  w.Control();
  EXPECT_EQ(w.bombs, 1);
  // ...unless another cycling weapon ran in between.
  w.input = {};
  w.input.keyX = true;
  w.Control();
  w.input = {};
  w.input.keyC = true;
  w.Control();
  EXPECT_EQ(w.bombs, 0);
  w.Control();
  EXPECT_EQ(w.bombs, 0);  // none left: C does nothing
}

TEST(Weapons, XAndCTogetherRestartEachOtherEveryTick) {
  StageWorld w;
  w.input.keyX = w.input.keyC = true;
  for (int i = 0; i < 4; ++i) w.Control();
  EXPECT_EQ(w.CountShots(kShotBeam), 4);
  EXPECT_EQ(w.CountShots(kShotBomb), 3);
  EXPECT_EQ(w.bombs, 0);
}

TEST(Weapons, SpreadAndTripleLasersLeaveTheCycleAlone) {
  StageWorld w;
  w.ship.lastWeapon = kWeaponLaser;
  EXPECT_TRUE(w.ship.Fire(kWeaponTripleLaser, w.playerShots));
  EXPECT_TRUE(w.ship.Fire(kWeaponTripleLaser, w.playerShots));  // fires on every call
  EXPECT_EQ(w.CountShots(kShotBeam), 6);
  EXPECT_TRUE(w.ship.Fire(kWeaponSpreadGun, w.playerShots));
  EXPECT_FALSE(w.ship.Fire(kWeaponSpreadGun, w.playerShots));  // within 0.05 s
  const int angle = w.playerShots.back().angle;
  EXPECT_TRUE(angle >= 345 || angle <= 14) << angle;
  EXPECT_EQ(w.ship.lastWeapon, kWeaponLaser);
  for (int unused : {3, 5, 6, 9, 0}) EXPECT_FALSE(w.ship.Fire(unused, w.playerShots)) << unused;
}
