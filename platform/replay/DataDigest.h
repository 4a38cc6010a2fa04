#pragma once
#include <string>

namespace platform::replay {

// A digest of the game data in the current folder (pict/, music/ and text/, what the game plays
// with): every file's path, size and bytes, in path order, as 16 hex digits. The same data
// gives the same digest on every system; "" when there is no data to read.
std::string GameDataDigest();

}  // namespace platform::replay
