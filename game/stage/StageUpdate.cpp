/*
 * Advances all actors of a stage by one tick. UpdateStage first settles collisions at the
 * positions left by the previous tick, then lets the player act, and then moves shots, enemies and
 * effects while dropping those that are finished or far away. Damage, score and the alive flag
 * pass by reference through the three collision scans. Once the stage is cleared, hits still use
 * up shots and hurt enemies, but the ship takes no damage and the score stands still.
 */
#include "game/flow/Game.h"
#include "game/stage/Bullet.h"
#include "game/stage/Effect.h"
#include "game/stage/Enemy.h"
#include "game/stage/HitTest.h"
#include "game/stage/PlayerShip.h"
#include "game/stage/StageSound.h"
#include "game/stage/StageTarget.h"
#include "platform/system/RunObserver.h"

namespace {

constexpr int kScorePerHit = 1000;
constexpr int kScorePerKill = 5000;

bool Overlap(const PlayerShip& ship, const Enemy& e) {
  return HitBoxesOverlap(ship.x, ship.y, ship.GetHitBox(), e.x, e.y, e.GetHitBox());
}
bool Overlap(const Enemy& e, const Bullet& s) { return HitBoxesOverlap(e.x, e.y, e.GetHitBox(), s.x, s.y, s.GetHitBox()); }
bool Overlap(const Bullet& s, const PlayerShip& ship) {
  return HitBoxesOverlap(s.x, s.y, s.GetHitBox(), ship.x, ship.y, ship.GetHitBox());
}

void Spark(EffectList& effects, double x, double y, int kind) {
  effects.emplace_back(Point(x, y), kind);
  PlayStageSound(kSoundHit);
}

// The ship's destruction. It runs again for every further hit in the same scan; watchers of
// the run hear of the destruction once, when the ship leaves play.
void DestroyShip(PlayerShip& ship, EffectList& effects, bool& alive, double& deathTime, double now) {
  if (alive) platform::Report(platform::ShipDestroyed{});
  alive = false;
  ship.Explode(effects);
  deathTime = now;
}

void RamEnemies(PlayerShip& ship, EnemyList& enemies, EffectList& effects, bool& alive, bool cleared,
                double& deathTime, double now) {
restart:
  for (auto it = enemies.begin(); it != enemies.end(); ++it) {
    Enemy& e = **it;
    if (!Overlap(ship, e)) continue;
    // Both sides are hurt before either is tested for destruction, so ship and enemy can perish in
    // the same collision.
    e.Damage(ship.GetRamDamage());
    if (e.GetHitPoints() > 0) Spark(effects, ship.x + 35, ship.y + 30, kEffectSpark);
    if (!cleared) ship.Damage(e.GetContactDamage());
    if (ship.hitPoints > 0) Spark(effects, e.x + e.width / 2, e.y + e.height / 2, kEffectSpark);
    if (ship.hitPoints <= 0) DestroyShip(ship, effects, alive, deathTime, now);
    if (e.GetHitPoints() <= 0) {
      e.Explode(effects);
      // Erasing invalidates the iterator, so the scan begins again from the front; e itself lives
      // on, owned elsewhere. Each restart shortens the list by one, which bounds the loop.
      enemies.erase(it);
      goto restart;
    }
  }
}

void ShootEnemies(EnemyList& enemies, BulletList& playerShots, EffectList& effects, bool cleared, int64_t& score) {
restartEnemies:
  for (auto ei = enemies.begin(); ei != enemies.end(); ++ei) {
    Enemy& e = **ei;
  restartShots:
    for (auto si = playerShots.begin(); si != playerShots.end(); ++si) {
      const Bullet& s = *si;
      if (!Overlap(e, s)) continue;
      e.Damage(s.GetDamage());
      const int kind = s.GetKind();
      if (e.GetHitPoints() > 0) {
        if (kind == kShotBomb) Spark(effects, e.x + e.width / 2, e.y + e.height / 2, kEffectExplosion);
        else if (kind == kShotMissile) Spark(effects, e.x + e.GetHitBox().left, s.y + 25, kEffectExplosion);
        else Spark(effects, e.x + e.GetHitBox().left, s.y + 12, kEffectSpark);
      }
      // Bombs and beams pierce; everything else is used up by its first hit.
      const bool usedUp = kind != kShotBomb && kind != kShotBeam && kind != 5;
      // The sparks above read s, so the shot is erased only now. From here on neither s nor si may
      // be used, and one of the two jumps below must follow.
      if (usedUp) playerShots.erase(si);
      // A shot that kills brings 6000 in all: 1000 for the hit and 5000 for the kill.
      if (!cleared) score += kScorePerHit;
      if (e.GetHitPoints() <= 0) {
        e.Explode(effects);
        enemies.erase(ei);
        if (!cleared) score += kScorePerKill;
        // The remaining shots must not be tested against an enemy that is off the list, so the
        // whole scan starts over.
        goto restartEnemies;
      }
      if (usedUp) goto restartShots;
    }
  }
}

void ShootShip(PlayerShip& ship, BulletList& enemyShots, EffectList& effects, bool& alive, bool cleared,
               double& deathTime, double now) {
restart:
  for (auto it = enemyShots.begin(); it != enemyShots.end(); ++it) {
    const Bullet& s = *it;
    if (!Overlap(s, ship)) continue;
    // The scan goes on after the ship is destroyed, so all shots touching it are used up in this
    // tick.
    if (!cleared) ship.Damage(s.GetDamage());
    if (ship.hitPoints > 0) Spark(effects, s.x + 25, s.y + 25, kEffectSpark);
    if (ship.hitPoints <= 0) DestroyShip(ship, effects, alive, deathTime, now);
    enemyShots.erase(it);  // every shot that reaches the ship is spent, even after the clear
    goto restart;
  }
}

}  // namespace

void Game::UpdateStage(PlayerShip& ship, EnemyList& enemies, BulletList& playerShots, BulletList& enemyShots,
                       EffectList& effects, bool& alive, int8_t& bombs, int8_t& laserEnergy, bool& cleared,
                       double& deathTime, double now, int64_t& score, const InputState& input) {
  Picture& target = StageTarget(*this);

  if (alive) RamEnemies(ship, enemies, effects, alive, cleared, deathTime, now);
  ShootEnemies(enemies, playerShots, effects, cleared, score);
  // Asked again because ramming may just have destroyed the ship.
  if (alive) ShootShip(ship, enemyShots, effects, alive, cleared, deathTime, now);

  if (alive) {
    // Comes after the hit tests, so a shot fired now moves in this tick but can hit at the
    // earliest in the next.
    ControlPlayer(ship, input, playerShots, effects, bombs, laserEnergy);
    ship.Draw(target);
  }
  StepPlayerShots(playerShots, effects);
  for (Enemy* e : enemies) e->Step(target, enemyShots, effects, ship);

  // With the margin of 300 an enemy goes at x -350 or less, or at 940 or more, which leaves room
  // to wait off screen. It is only taken off the list, not destroyed.
  enemies.remove_if([](const Enemy* e) { return OutsidePlayArea(e->x, e->y, kEnemyMargin); });
  enemyShots.remove_if([](const Bullet& s) { return OutsidePlayArea(s.x, s.y, kEnemyMargin); });
  // Enemies have stepped already, so shots they fired in this tick make their first move here.
  for (Bullet& s : enemyShots) s.Step(target, effects);

  // Finished effects go before the stepping, so one that ends in this tick stays listed until the
  // next.
  effects.remove_if([](const Effect& e) { return e.IsDone(); });
  for (Effect& e : effects) e.Step(target);

  // A spent bomb takes every enemy shot with it.
  for (auto it = playerShots.begin(); it != playerShots.end();) {
    if (!it->IsDead()) {
      ++it;
      continue;
    }
    // The enemy shots have already been stepped in this tick; the clearing takes effect from the
    // next one.
    if (it->GetKind() == kShotBomb) enemyShots.clear();
    it = playerShots.erase(it);
  }
}
