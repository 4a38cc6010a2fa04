#pragma once
#include "game/stage/Enemy.h"

// The boss of stage 1: flies in to x 400 with its clock held at 0, then runs a 1000-tick
// clock of fan shots, triple shots and rings of shots; below 2000 hit points it also jumps
// to a random place every 100 clock ticks.
class EnemyType7 final : public Enemy {
 public:
  EnemyType7(const Picture* picture, Point position);
  bool Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) override;
  bool Explode(EffectList& effects) override;
  int GetMaxHitPoints() const { return maxHitPoints; }

  int maxHitPoints = 5000;

 private:
  void FireFan(BulletList& enemyShots);
  void FireTriple(BulletList& enemyShots);
  void FireRing(BulletList& enemyShots);
};

// Which of the two ring patterns comes next: 20 shots from 0°, or 21 from −9°. It belongs
// to the program, so the patterns alternate across bosses; true at program start.
extern bool ringPhase;
void ResetRingPhase();  // back to the program-start state (tests and replays)
