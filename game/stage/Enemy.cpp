/*
 * Holds what the enemy types share: setup, firing with a sound, drawing and exploding. The helpers
 * draw at the enemy's current position, so a type moves before it draws if the move is to show in
 * the same tick. Shots and explosions go into the caller's lists; nothing here removes the enemy
 * itself.
 */
#include "game/stage/Enemy.h"

#include "game/stage/Effect.h"
#include "game/stage/PlayerShip.h"
#include "game/stage/StageSound.h"

// fireTimer and frame are left at their default 0, so a type's timers start from its first step.
Enemy::Enemy(const Picture* enemyPicture, Point position, int w, int h, int hp, int8_t leftSpeed, const HitBox& box,
             int startCounter)
    : x(position.x),
      y(position.y),
      width(w),
      height(h),
      hitPoints(hp),
      speed(leftSpeed),
      hitBox(box),
      picture(enemyPicture),
      counter(startCounter) {}

void Enemy::Shoot(BulletList& enemyShots, Point muzzle, int angle, Point target, int kind) {
  enemyShots.emplace_back(muzzle, angle, target, kind);
  PlayStageSound(kSoundEnemyShot);
}

Point Enemy::AimAt(const PlayerShip& ship) { return Point(ship.x + 10, ship.y + 10); }

void Enemy::DrawSource(Picture& target, const Rect& source) const {
  if (!picture) return;
  DrawPicture(*picture, target, source,
              MakeRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                       static_cast<int>(y + height)),
              255);
}

void Enemy::DrawColumn(Picture& target, int column) const {
  DrawSource(target, MakeRect(column * width, 0, column * width + width, height));
}

bool Enemy::ExplodeAs(EffectList& effects, int effectKind) {
  effects.emplace_back(Centre(), effectKind);
  PlayStageSound(kSoundExplosion);
  return true;
}
