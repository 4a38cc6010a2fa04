/*
 * Gives six enemy types their flight, fire and animation on top of the shared Enemy helpers. Each
 * Step moves left by speed, fires when its wrapping timer allows it and x is still above 0, then
 * draws at the new position. The timers run on even when a shot is held back at the left edge. The
 * inherited counter, frame, auxX and auxY mean different things from type to type, so read a
 * type's own Step before changing how it uses one.
 */
#include "game/stage/EnemyTypes.h"

#include <cmath>

#include "game/stage/Effect.h"
#include "game/stage/PlayerShip.h"
#include "game/stage/StageSound.h"
#include "platform/system/Math.h"
#include "platform/system/Random.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr HitBox kSmallCraftBox{20, 10, 34, 39};
constexpr HitBox kWingBox{11, 20, 40, 40};

// The offset 50 is the width of the craft that use this; called after the move, it starts the
// puffs at the new right edge.
void AddExhaustPair(EffectList& effects, double x, double y) {
  effects.emplace_back(Point(x + 50, y + 24), kEffectPuffRight);
  effects.emplace_back(Point(x + 50, y + 28), kEffectPuffRight);
}

}  // namespace

// --- type 1

EnemyType1::EnemyType1(const Picture* picture, Point position)
    : Enemy(picture, position, 50, 50, 20, 2, kSmallCraftBox, 180) {}

bool EnemyType1::Step(Picture& target, BulletList& enemyShots, EffectList&, const PlayerShip&) {
  x -= speed;
  if (fireTimer == 0) {
    const Point muzzle(x - 5 - speed, y + 10);
    if (x > 0) Shoot(enemyShots, muzzle, counter, Point(), kShotEnemyStraight);
    // The next shot turns by 36°: 180, 216, 252 and so on, a full turn in 10 shots or 40 ticks. It
    // advances even when no shot is made.
    counter = (counter + 36) % 360;
    frame = (frame + 1) % 5;
  }
  fireTimer = (fireTimer + 1) % 4;
  DrawColumn(target, frame);
  return true;
}

bool EnemyType1::Explode(EffectList& effects) { return ExplodeAs(effects, kEffectExplosion); }

// --- type 2

EnemyType2::EnemyType2(const Picture* picture, Point position)
    : Enemy(picture, position, 50, 50, 10, 4, kSmallCraftBox, 180) {}

bool EnemyType2::Step(Picture& target, BulletList& enemyShots, EffectList&, const PlayerShip& ship) {
  x -= speed;
  if (fireTimer == 0) {
    const Point muzzle(x - 5 - speed, y + 10);
    if (x > 0) Shoot(enemyShots, muzzle, 0, AimAt(ship), kShotAimed);
  }
  fireTimer = (fireTimer + 1) % 25;
  // counter toggles between 0 and 1, so the cell changes every second tick.
  if (counter == 0) frame = (frame + 1) % 5;
  counter = (counter + 1) % 2;
  DrawColumn(target, frame);
  return true;
}

bool EnemyType2::Explode(EffectList& effects) { return ExplodeAs(effects, kEffectExplosion); }

// --- type 3

EnemyType3::EnemyType3(const Picture* picture, Point position)
    : Enemy(picture, position, 100, 100, 40, 4, HitBox{38, 42, 66, 63}, 0) {}

bool EnemyType3::Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) {
  x -= speed;
  // The aim follows the ship through frame 38 and is then frozen, so the volleys go where the ship
  // was. frame and fireTimer both start at 0 and wrap at even counts, which keeps them in step:
  // volleys fall on frames 40, 42, 44, 46 and 48.
  if (frame <= 38) {
    auxX = ship.x + 10;
    auxY = ship.y + 10;
  } else if (fireTimer == 0 && x > 0) {
    const Point muzzle(x + 25, y + 25);
    enemyShots.emplace_back(muzzle, 0, Point(auxX, auxY), kShotAimedFast);
    enemyShots.emplace_back(muzzle, 0, Point(auxX, auxY + 60), kShotAimedFast);
    enemyShots.emplace_back(muzzle, 0, Point(auxX, auxY - 40), kShotAimedFast);
    PlayStageSound(kSoundEnemyShot);
  }
  fireTimer = (fireTimer + 1) % 2;
  frame = (frame + 1) % 50;
  DrawColumn(target, 0);
  effects.emplace_back(Point(x + width + 2, y + height / 2 + platform::Rand() % 2), kEffectPuffRight);
  return true;
}

bool EnemyType3::Explode(EffectList& effects) { return ExplodeAs(effects, kEffectExplosion); }

// --- type 4

EnemyType4::EnemyType4(const Picture* picture, Point position)
    : Enemy(picture, position, 50, 50, 10, 5, kWingBox, 0) {
  auxX = position.y;  // the centre line of the wave
}

bool EnemyType4::Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) {
  // Taken before the move, so the shot leaves from last tick's position.
  const Point muzzle = Centre();
  x -= speed;
  // Worked out from the stored centre line rather than added to y, so no drift builds up; at 10° a
  // tick a wave takes 36 ticks and reaches 25 pixels each way.
  y = auxX + 25 * platform::Sin(counter * kRadiansPerDegree);
  counter = (counter + 10) % 360;
  if (fireTimer == 0 && x > 0) Shoot(enemyShots, muzzle, 0, AimAt(ship), kShotAimed);
  fireTimer = (fireTimer + 1) % 30;
  DrawColumn(target, 0);
  AddExhaustPair(effects, x, y);
  return true;
}

bool EnemyType4::Explode(EffectList& effects) { return ExplodeAs(effects, kEffectExplosion); }

// --- type 5

EnemyType5::EnemyType5(const Picture* picture, Point position)
    : Enemy(picture, position, 50, 50, 10, 6, kWingBox, 0) {}

bool EnemyType5::Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) {
  const Point muzzle = Centre();
  x -= speed;
  if (x < 500) {
    y += 3;
    // Climbs to 4 and stays there, as x only falls, so the dive cells start at 350, 400, 450 and
    // then 500.
    counter = counter + 1 < 4 ? counter + 1 : 4;
  }
  if (fireTimer == 0 && x > 0) Shoot(enemyShots, muzzle, 0, AimAt(ship), kShotAimed);
  fireTimer = (fireTimer + 1) % 15;
  // The dive cells sit to the right of the level one, from column 350.
  if (counter == 0) DrawSource(target, MakeRect(0, 0, width, height));
  else DrawSource(target, MakeRect(300 + counter * width, 0, 350 + counter * width, height));
  AddExhaustPair(effects, x, y);
  return true;
}

bool EnemyType5::Explode(EffectList& effects) { return ExplodeAs(effects, kEffectExplosion); }

// --- type 6

EnemyType6::EnemyType6(const Picture* picture, Point position)
    : Enemy(picture, position, 50, 50, 10, 6, kWingBox, 0) {}

bool EnemyType6::Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) {
  const Point muzzle = Centre();
  x -= speed;
  if (x < 500) {
    y -= 3;
    // Stops at 5, the last column drawn; the climb cells follow the level one directly, so counter
    // is the column itself.
    counter = counter + 1 < 5 ? counter + 1 : 5;
  }
  if (fireTimer == 0 && x > 0) Shoot(enemyShots, muzzle, 0, AimAt(ship), kShotAimed);
  fireTimer = (fireTimer + 1) % 15;
  DrawColumn(target, counter);
  AddExhaustPair(effects, x, y);
  return true;
}

bool EnemyType6::Explode(EffectList& effects) { return ExplodeAs(effects, kEffectExplosion); }
