#pragma once
#include "game/stage/Enemy.h"

// The six ordinary craft. Each shoots only while its x is above 0.

// Rotating single shot: every 4 ticks, each 36° further round.
class EnemyType1 final : public Enemy {
 public:
  EnemyType1(const Picture* picture, Point position);
  bool Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) override;
  bool Explode(EffectList& effects) override;
};

// A shot aimed at the ship every 25 ticks.
class EnemyType2 final : public Enemy {
 public:
  EnemyType2(const Picture* picture, Point position);
  bool Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) override;
  bool Explode(EffectList& effects) override;
};

// Tracks the ship, then fires five bursts of three at where it last saw it, every 50 ticks.
class EnemyType3 final : public Enemy {
 public:
  EnemyType3(const Picture* picture, Point position);
  bool Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) override;
  bool Explode(EffectList& effects) override;
};

// Flies a sine wave about its starting line, an aimed shot every 30 ticks.
class EnemyType4 final : public Enemy {
 public:
  EnemyType4(const Picture* picture, Point position);
  bool Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) override;
  bool Explode(EffectList& effects) override;
};

// Dives once left of x 500, an aimed shot every 15 ticks.
class EnemyType5 final : public Enemy {
 public:
  EnemyType5(const Picture* picture, Point position);
  bool Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) override;
  bool Explode(EffectList& effects) override;
};

// Climbs once left of x 500, an aimed shot every 15 ticks.
class EnemyType6 final : public Enemy {
 public:
  EnemyType6(const Picture* picture, Point position);
  bool Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) override;
  bool Explode(EffectList& effects) override;
};
