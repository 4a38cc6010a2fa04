#pragma once

// The weapons on the three fire buttons: Z takes 1..3, X 7..9, C 4..6.
struct WeaponLoadout {
  int weaponZ = 1;  // machine gun
  int weaponX = 7;  // small laser
  int weaponC = 4;  // napalm
};
