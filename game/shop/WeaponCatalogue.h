#pragma once

#include "game/shop/WeaponLoadout.h"

// The nine weapons in the shop's list order (the order of the owned flags in save\sys).
enum class FireButton { Z, X, C };

struct WeaponEntry {
  const char* label;  // UTF-8, as listed ("・機関銃")
  const char* name;   // UTF-8, as shown in the equipment boxes
  int number;         // weapon number fired
  FireButton button;
  const char* price;
};

constexpr int kWeaponRows = 9;
constexpr int kSortieRow = 9;
extern const WeaponEntry kWeaponCatalogue[kWeaponRows];
extern const char* const kSortieLabel;

int& LoadoutSlot(WeaponLoadout& loadout, FireButton button);
// The name of the weapon a button holds, or nullptr when it holds a number outside its three.
const char* EquippedName(const WeaponLoadout& loadout, FireButton button);
