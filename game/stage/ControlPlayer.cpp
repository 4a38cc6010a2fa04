#include "game/flow/Game.h"
#include "game/stage/Effect.h"
#include "game/stage/PlayerShip.h"
#include "platform/system/Random.h"

// Steering and fire for one tick. A step that would take the ship to an edge is not taken
// at all. Z held blocks the other two weapons; X costs 2 energy for every tick it reports
// a firing, C one bomb per bomb made.
void Game::ControlPlayer(PlayerShip& ship, const InputState& input, BulletList& playerShots, EffectList& effects,
                         int8_t& bombs, int8_t& laserEnergy) {
  const int speed = ship.speed;
  if ((input.up || input.joyUp) && ship.y - speed > 0) ship.y -= speed;
  if ((input.down || input.joyDown) && ship.y + speed + 50 < 480) ship.y += speed;
  if ((input.left || input.joyLeft) && ship.x - speed > 0) ship.x -= speed;
  if ((input.right || input.joyRight) && ship.x + speed + 70 < 640) ship.x += speed;

  effects.emplace_back(Point(ship.x + 12, ship.y + 29 + (platform::Rand() % 3 - 2)), kEffectPuffLeft);

  const bool zHeld = input.keyZ || input.button1;
  if (zHeld) ship.FireZ(playerShots);
  if ((input.keyX || input.button2) && !zHeld && laserEnergy > 1) {
    if (ship.FireX(playerShots) && laserEnergy > 0) laserEnergy = static_cast<int8_t>(laserEnergy - 2);
  }
  if ((input.keyC || input.button3) && !zHeld && bombs > 0) {
    if (ship.FireC(playerShots) && bombs > 0) bombs = static_cast<int8_t>(bombs - 1);
  }
  if (bombs < 0) bombs = 0;
  if (laserEnergy < 0) laserEnergy = 0;
}
