#pragma once

// The weapon numbers on the three fire buttons: machine gun on Z, laser on X, bomb on C.
struct WeaponLoadout {
  int weaponZ = 1;
  int weaponX = 7;
  int weaponC = 4;
};
