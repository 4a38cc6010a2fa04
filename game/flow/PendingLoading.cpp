#include "game/flow/Game.h"

// Placeholder until the loading scene lands: no sound.
bool Game::LoadingScene() { return false; }
bool Game::DrawLoadingProgress(int, Picture&, Picture&, Picture&) { return true; }
