#pragma once
#include "game/graphics/Pictures.h"
#include "game/stage/ActorLists.h"
#include "game/stage/Point.h"

// Offsets of a colliding area from an actor's top-left corner (left, top, right, bottom).
struct HitBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A shot, the player's or an enemy's. `kind` chooses how it flies and looks:
//   0 machine gun, 1 bomb (one screen-wide collision), 2 accelerating missile, 4 beam,
//   6/7 straight enemy shots, 8/9 aimed shots (9 speeds up), 10 fast straight shot.
// Kinds 3 and 5 do nothing.
struct Bullet {
  Bullet(Point position, int angle, Point target, int kind);

  // Advances one tick and draws into the target; kinds 1 and 2 add effects.
  bool Step(Picture& target, EffectList& effects);

  const HitBox& GetHitBox() const { return hitBox; }
  int GetDamage() const { return damage; }
  int GetKind() const { return kind; }
  bool IsDead() const { return dead; }

  bool dead = false;
  double x = 0.0;
  double y = 0.0;
  double targetX = 0.0;
  double targetY = 0.0;
  int width = 25;
  int height = 25;
  int angle = 0;
  int speed = 0;
  int damage = 0;
  HitBox hitBox;
  int kind = 0;
  int counter = 0;  // kind 0 cell toggle, kind 1 flash made, kind 4 age, kinds 8/9 locked
  int frame = 0;
  int cycle = 0;
  double velocityX = 0.0;
  double velocityY = 0.0;

 private:
  void MoveStraight();
  void StepAimed(Picture& target);
  void DrawCell(Picture& target, const Rect& source) const;
};

// Bullet kinds by name.
enum BulletKind : int {
  kShotMachineGun = 0,
  kShotBomb = 1,
  kShotMissile = 2,
  kShotBeam = 4,
  kShotEnemyStraight = 6,
  kShotBossFan = 7,
  kShotAimed = 8,
  kShotAimedFast = 9,
  kShotBossTriple = 10,
};
