#include "game/stage/Weapons.h"

#include "game/stage/PlayerShip.h"
#include "game/stage/StageSound.h"
#include "platform/system/Clock.h"
#include "platform/system/Random.h"

namespace {

WeaponTimers timers;

double SecondsSince(double thenMs, double nowMs) { return (nowMs - thenMs) / 1000; }

void AddShot(BulletList& shots, double x, double y, int angle, int kind) {
  shots.emplace_back(Point(x, y), angle, Point(), kind);
}

// Bursts of four shots on the 1st, 4th, 7th and 10th of every 18 ticks held; a pause of
// half a second, or another cycling weapon in between, starts the burst afresh.
bool FireMachineGun(PlayerShip& ship, BulletList& shots, double now) {
  if (!timers.gunLastShot) timers.gunLastShot = now;
  if (ship.lastWeapon != kWeaponMachineGun) timers.gunBurst = timers.gunPhase = 0;
  if (SecondsSince(*timers.gunLastShot, now) >= 0.5) timers.gunBurst = timers.gunPhase = 0;
  if (timers.gunBurst < 12) {
    if (timers.gunPhase % 3 == 0) {
      AddShot(shots, ship.x + 60, ship.y + 10, 0, kShotMachineGun);
      PlayStageSound(kSoundShot);
      timers.gunLastShot = now;
    }
    timers.gunPhase = static_cast<int8_t>((timers.gunPhase + 1) % 3);
  }
  timers.gunBurst = static_cast<int8_t>((timers.gunBurst + 1) % 18);
  ship.lastWeapon = kWeaponMachineGun;
  return true;
}

bool FireSpreadGun(PlayerShip& ship, BulletList& shots, double now) {
  if (SecondsSince(timers.spreadLastShot, now) < 0.05) return false;
  timers.spreadLastShot = now;
  int angle = platform::Rand() % 30 - 15;
  if (angle < 0) angle += 360;
  AddShot(shots, ship.x + 60, ship.y + 10, angle, kShotMachineGun);
  PlayStageSound(kSoundShot);
  return true;
}

// A bomb at once on a fresh press; held, another once 2 s (or 100 ticks) have passed.
bool FireBomb(PlayerShip& ship, BulletList& shots, double now) {
  if (!timers.bombLastShot) timers.bombLastShot = now;
  if (ship.lastWeapon != kWeaponBomb) timers.bombCycle = 0;
  if (SecondsSince(*timers.bombLastShot, now) >= 2.0) timers.bombCycle = 0;
  const bool fires = timers.bombCycle % 100 == 0;
  if (fires) {
    AddShot(shots, ship.x + 35, ship.y + 20, 0, kShotBomb);
    PlayStageSound(kSoundBomb);
  }
  timers.bombCycle = static_cast<int8_t>((timers.bombCycle + 1) % 100);
  ship.lastWeapon = kWeaponBomb;
  if (fires) timers.bombLastShot = now;
  return fires;
}

// A beam every 10 ticks held; it reports a firing on every tick so that holding it costs
// energy all the time.
bool FireLaser(PlayerShip& ship, BulletList& shots, double now) {
  if (!timers.laserLastShot) timers.laserLastShot = now;
  if (ship.lastWeapon != kWeaponLaser) timers.laserCycle = 0;
  if (SecondsSince(*timers.laserLastShot, now) >= 0.4) timers.laserCycle = 0;
  if (timers.laserCycle % 10 == 0) {
    AddShot(shots, ship.x + 63, ship.y + 8, 0, kShotBeam);
    PlayStageSound(kSoundBeam);
    timers.laserLastShot = now;
  }
  timers.laserCycle = static_cast<int8_t>((timers.laserCycle + 1) % 10);
  ship.lastWeapon = kWeaponLaser;
  return true;
}

bool FireTripleLaser(PlayerShip& ship, BulletList& shots, double now) {
  if (SecondsSince(timers.tripleLastShot, now) < 0.0) return false;
  timers.tripleLastShot = now;
  AddShot(shots, ship.x + 60, ship.y + 10, 0, kShotBeam);
  AddShot(shots, ship.x + 60, ship.y + 13, 0, kShotBeam);
  AddShot(shots, ship.x + 60, ship.y + 7, 0, kShotBeam);
  PlayStageSound(kSoundBeam);
  return true;
}

}  // namespace

WeaponTimers& ProgramWeaponTimers() { return timers; }
void ResetWeaponTimers() { timers = WeaponTimers{}; }

bool PlayerShip::Fire(int weapon, BulletList& playerShots) {
  const double now = static_cast<double>(platform::ClockMs());
  switch (weapon) {
    case kWeaponMachineGun: return FireMachineGun(*this, playerShots, now);
    case kWeaponSpreadGun: return FireSpreadGun(*this, playerShots, now);
    case kWeaponBomb: return FireBomb(*this, playerShots, now);
    case kWeaponLaser: return FireLaser(*this, playerShots, now);
    case kWeaponTripleLaser: return FireTripleLaser(*this, playerShots, now);
    default: return false;  // 3, 5, 6 and unknown numbers do nothing
  }
}
