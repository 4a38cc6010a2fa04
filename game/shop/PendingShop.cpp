#include "game/flow/Game.h"

// Placeholder until the weapon shop lands.
bool Game::WeaponShop(WeaponLoadout&) { return false; }
