#pragma once
#include <cstdint>

#include "game/graphics/Pictures.h"
#include "game/stage/ActorLists.h"
#include "game/stage/Bullet.h"

// The player's craft: a 70×50 sprite with a small hit box in its middle, three weapons on
// the fire buttons, and a tilt when it climbs or dives.
class PlayerShip {
 public:
  PlayerShip(const Picture* picture, double x, double y, int hitPoints, int8_t speed, int weaponZ, int weaponX,
             int weaponC);

  // Runs one weapon's routine for this tick; the result says whether to charge for it.
  bool Fire(int weapon, BulletList& playerShots);
  bool FireZ(BulletList& playerShots) { return Fire(weaponZ, playerShots); }
  bool FireX(BulletList& playerShots) { return Fire(weaponX, playerShots); }
  bool FireC(BulletList& playerShots) { return Fire(weaponC, playerShots); }

  bool Draw(Picture& target);
  bool Explode(EffectList& effects);

  void SetPosition(double px, double py) {
    x = px;
    y = py;
  }
  void Damage(int amount) {
    hitPoints -= amount;
    if (hitPoints < 0) hitPoints = 0;
  }
  const HitBox& GetHitBox() const { return hitBox; }
  int GetRamDamage() const { return ramDamage; }

  double x = 0.0;
  double y = 0.0;
  int hitPoints = 0;
  int maxHitPoints = 0;
  uint8_t ramDamage = 10;
  int8_t speed = 0;
  int weaponZ = 0;
  int weaponX = 0;
  int weaponC = 0;
  HitBox hitBox{26, 17, 37, 32};
  const Picture* picture = nullptr;
  int drawnY = 0;
  double tilt = 0.0;
  int lastWeapon = 0;  // 1, 4 or 7: which of the cycling weapons ran last
};

// The tilt cell chosen for a draw (row y in the ship picture), updating `tilt`.
int ChooseShipCell(int drawnY, double y, double& tilt);
