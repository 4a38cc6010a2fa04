/*
 * Sets up the player's craft, draws it with a tilt taken from its vertical movement since the last
 * draw, and starts its explosion.
 */
#include "game/stage/PlayerShip.h"

#include "game/stage/Effect.h"
#include "game/stage/StageSound.h"

PlayerShip::PlayerShip(const Picture* shipPicture, double px, double py, int hp, int8_t shipSpeed, int z, int xWeapon,
                       int c)
    : x(px),
      y(py),
      hitPoints(hp),
      maxHitPoints(hp),
      speed(shipSpeed),
      weaponZ(z),
      weaponX(xWeapon),
      weaponC(c),
      picture(shipPicture),
      drawnY(static_cast<int>(py)) {}

int ChooseShipCell(int drawnY, double y, double& tilt) {
  if (drawnY == y) {
    tilt = 0;
    return 0;
  }
  const bool climbing = drawnY > y;
  // A climb shows row 50 for two draws, then row 100; a dive shows 150 twice, then 200. Only level
  // flight resets the count.
  if (tilt < 2) {
    tilt += 1;
    return climbing ? 50 : 150;
  }
  return climbing ? 100 : 200;
}

bool PlayerShip::Draw(Picture& target) {
  const int row = ChooseShipCell(drawnY, y, tilt);
  // Updated after the cell is chosen, since the choice compares the previous height with the new
  // one.
  drawnY = static_cast<int>(y);
  if (picture)
    DrawPicture(*picture, target, MakeRect(0, row, 70, row + 50),
                MakeRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + 70), static_cast<int>(y + 50)),
                255);
  return true;
}

bool PlayerShip::Explode(EffectList& effects) {
  effects.emplace_back(Point(x + 25, y + 25), kEffectExplosion);
  PlayStageSound(kSoundExplosion);
  return true;
}
