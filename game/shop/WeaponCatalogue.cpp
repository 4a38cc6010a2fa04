/*
 * Holds the shop's weapon table and maps each fire button to the loadout field that stores its
 * weapon number.
 */
#include "game/shop/WeaponCatalogue.h"

const WeaponEntry kWeaponCatalogue[kWeaponRows] = {
    {"・機関銃", "機関銃", 1, FireButton::Z, "1000"},
    {"・散弾銃", "散弾銃", 2, FireButton::Z, "10000"},
    {"・レールガン", "レールガン", 3, FireButton::Z, "50000"},
    {"・小型レーザー", "小型レーザー", 7, FireButton::X, "2500"},
    {"・大型レーザー", "大型レーザー", 8, FireButton::X, "30000"},
    {"・拡散レーザー", "拡散レーザー", 9, FireButton::X, "100000"},
    {"・ナパーム", "ナパーム", 4, FireButton::C, "2000"},
    {"・ミサイル", "ミサイル", 5, FireButton::C, "40000"},
    {"・クラスター爆弾", "クラスター爆弾", 6, FireButton::C, "100000"},
};

const char* const kSortieLabel = "※出撃";

int& LoadoutSlot(WeaponLoadout& loadout, FireButton button) {
  switch (button) {
    case FireButton::Z: return loadout.weaponZ;
    case FireButton::X: return loadout.weaponX;
    // C shares the default branch, so every path returns a reference.
    default: return loadout.weaponC;
  }
}

const char* EquippedName(const WeaponLoadout& loadout, FireButton button) {
  // The const is cast away only to reuse LoadoutSlot; the number is read and the loadout is not
  // written.
  const int number = LoadoutSlot(const_cast<WeaponLoadout&>(loadout), button);
  // Button and number must both match: a 7 held by Z finds no row, although X has a weapon 7.
  for (const WeaponEntry& w : kWeaponCatalogue)
    if (w.button == button && w.number == number) return w.name;
  return nullptr;
}
