/*
 * Removes shots over 50 pixels off screen before stepping the rest, so one leaving now goes next
 * tick.
 */
#include "game/flow/Game.h"
#include "game/stage/Bullet.h"
#include "game/stage/HitTest.h"
#include "game/stage/StageTarget.h"

void Game::StepPlayerShots(BulletList& playerShots, EffectList& effects) {
  playerShots.remove_if([](const Bullet& s) { return OutsidePlayArea(s.x, s.y, kPlayerShotMargin); });
  for (Bullet& shot : playerShots) shot.Step(StageTarget(*this), effects);
}
