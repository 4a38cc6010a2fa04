#pragma once
#include <cstdint>
#include <optional>

// The timing state of the weapons. It belongs to the program, not to a ship: it is shared
// by every ship and carries over from one stage run to the next. Times are clock
// milliseconds; the cycling weapons take their first time from the clock at first use.
struct WeaponTimers {
  int8_t gunBurst = 0;   // machine gun: tick within its 18-tick cycle
  int8_t gunPhase = 0;   // machine gun: fires when this is 0 (mod 3)
  std::optional<double> gunLastShot;
  double spreadLastShot = -10000.0;
  int8_t bombCycle = 0;
  std::optional<double> bombLastShot;
  int8_t laserCycle = 0;
  std::optional<double> laserLastShot;
  double tripleLastShot = -10000.0;
};

WeaponTimers& ProgramWeaponTimers();
// Back to the state at program start (tests and replays).
void ResetWeaponTimers();

// The weapon numbers that do something.
enum WeaponNumber : int {
  kWeaponMachineGun = 1,
  kWeaponSpreadGun = 2,
  kWeaponBomb = 4,
  kWeaponLaser = 7,
  kWeaponTripleLaser = 8,
};
