#pragma once
#include <cstdint>

#include "game/graphics/Pictures.h"
#include "game/stage/ActorLists.h"
#include "game/stage/Bullet.h"
#include "game/stage/Point.h"

class PlayerShip;

// A hostile craft. Each type fixes its size, strength, hit box, flight, fire and look; its
// creator gives it only a picture and a starting position. The stage owns the enemies;
// its `enemies` list only points at the active ones.
class Enemy {
 public:
  virtual ~Enemy() = default;

  // Moves, fires, animates and draws for one tick. New shots go to `enemyShots`, exhaust
  // to `effects`; the ship is read only, to aim at.
  virtual bool Step(Picture& target, BulletList& enemyShots, EffectList& effects, const PlayerShip& ship) = 0;
  // Leaves an explosion at the centre and plays its sound.
  virtual bool Explode(EffectList& effects) = 0;

  void GetSize(int& w, int& h) const {
    w = width;
    h = height;
  }
  const HitBox& GetHitBox() const { return hitBox; }
  int GetHitPoints() const { return hitPoints; }
  int GetContactDamage() const { return contactDamage; }
  void Damage(int amount) {
    hitPoints -= amount;
    if (hitPoints < 0) hitPoints = 0;
  }

  double x = 0.0;
  double y = 0.0;
  int width = 0;
  int height = 0;
  int hitPoints = 0;
  int8_t speed = 0;  // pixels to the left per tick
  uint8_t contactDamage = 10;
  HitBox hitBox;
  const Picture* picture = nullptr;
  int counter = 0;
  int fireTimer = 0;
  int frame = 0;
  double auxX = 0.0;
  double auxY = 0.0;

 protected:
  Enemy() = default;
  Enemy(const Picture* picture, Point position, int width, int height, int hitPoints, int8_t speed,
        const HitBox& hitBox, int counter);

  // Adds a shot and plays the enemy shot sound.
  static void Shoot(BulletList& enemyShots, Point muzzle, int angle, Point target, int kind);
  // The aim point for shots at the ship: a little inside its top-left corner.
  static Point AimAt(const PlayerShip& ship);
  Point Centre() const { return Point(x + width / 2, y + height / 2); }
  void DrawSource(Picture& target, const Rect& source) const;
  void DrawColumn(Picture& target, int column) const;  // frame `column` of a strip, row 0
  bool ExplodeAs(EffectList& effects, int effectKind);
};
