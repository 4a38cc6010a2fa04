#pragma once
#include "game/flow/Game.h"

// The picture the stage draws into: the game's back buffer.
inline Picture& StageTarget(Game& game) { return game.backBuffer ? *game.backBuffer : BackBuffer(); }
