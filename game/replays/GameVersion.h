#pragma once

// The game's version, as the release names it ("1.0.0.1"): it heads every replay it records.
const char* GameVersion();
