/*
 * Runs the boss on two counters: counter, a 1000-tick clock that picks which attacks are allowed,
 * and frame, a 30-tick cycle that picks the drawn cell and the ticks on which those attacks fire.
 * Step moves first, so shots and drawing use the new position, and the fire methods append to the
 * caller's shot list. The ring phase is global and flips with each ring, so it outlives a boss.
 */
#include "game/stage/Boss.h"

#include "game/stage/Effect.h"
#include "game/stage/StageSound.h"
#include "platform/system/Random.h"

bool ringPhase = true;
void ResetRingPhase() { ringPhase = true; }

namespace {

// The rapid-ring bursts of the boss clock.
bool InRapidRingWindow(int clock) {
  return (clock >= 700 && clock <= 720) || (clock >= 800 && clock <= 820) || (clock >= 900 && clock <= 920);
}

}  // namespace

EnemyType7::EnemyType7(const Picture* picture, Point position)
    : Enemy(picture, position, 150, 150, 5000, 5, HitBox{57, 24, 100, 108}, 0) {}

void EnemyType7::FireFan(BulletList& enemyShots) {
  const Point muzzle(x + 10, y + height / 2 - 10);
  Shoot(enemyShots, muzzle, 135 + platform::Rand() % 90, Point(), kShotBossFan);
}

void EnemyType7::FireTriple(BulletList& enemyShots) {
  const int angle = 179 + platform::Rand() % 3;
  const double muzzleY = y + height / 2 - 17;
  // Added directly instead of through Shoot, so the volley makes one sound of its own.
  enemyShots.emplace_back(Point(x + 10, muzzleY), angle, Point(), kShotBossTriple);
  enemyShots.emplace_back(Point(x + 10, muzzleY + 100), angle, Point(), kShotBossTriple);
  enemyShots.emplace_back(Point(x + 10, muzzleY - 100), angle, Point(), kShotBossTriple);
  PlayStageSound(kSoundBossTriple);
}

void EnemyType7::FireRing(BulletList& enemyShots) {
  const Point muzzle(x + 10, y + height / 2 - 10);
  // The offset ring runs from −9° while the angle is below 369, so both −9° and 351° fire.
  const int first = ringPhase ? 0 : -9;
  const int end = ringPhase ? 360 : 369;
  for (int angle = first; angle < end; angle += 18) Shoot(enemyShots, muzzle, angle, Point(), kShotEnemyStraight);
  ringPhase = !ringPhase;
}

bool EnemyType7::Step(Picture& target, BulletList& enemyShots, EffectList&, const PlayerShip&) {
  counter = (counter + 1) % 1000;
  if (x > 400) {
    x -= speed;
    counter = 0;  // the clock stands still while the boss flies in
  } else if (hitPoints < 2000 && counter % 100 == 0) {
    // At most 399, which keeps the boss out of the fly-in branch above, where the clock would be
    // reset.
    x = 300 + platform::Rand() % 100;
    y = platform::Rand() % 300;
  }
  const Rect source = MakeRect(frame * width, 0, frame * width + width, height);
  const Rect dest = MakeRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                             static_cast<int>(y + height));
  frame = (frame + 1) % 30;
  if (x <= 400) {
    if (frame % 4 == 0 && (counter < 350 || counter > 700)) FireFan(enemyShots);
    if (counter >= 400 && counter <= 700 && frame % 3 == 0) FireTriple(enemyShots);
    // frame stays below 30, so a period of 50 matches only at frame 0, one ring every 30 ticks; a
    // period of 4 matches frames 0, 4 and so on up to 28.
    const int period = InRapidRingWindow(counter) ? 4 : 50;
    if (frame % period == 0) FireRing(enemyShots);
  }
  if (picture) DrawPicture(*picture, target, source, dest, 255);
  return true;
}

bool EnemyType7::Explode(EffectList& effects) { return ExplodeAs(effects, kEffectBigExplosion); }
