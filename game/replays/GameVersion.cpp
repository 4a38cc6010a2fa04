#include "game/replays/GameVersion.h"

// Defined for this one file, so a new version rebuilds only it.
const char* GameVersion() { return KESTRAN_GAME_VERSION; }
