#pragma once
#include <cstdint>

#include "platform/picture/Picture.h"

namespace platform::replay {

// The hash a record keeps of every frame the game shows, by the record's format: format 1
// hashed each colour byte in turn (the virtual window's hash); format 2 hashes each pixel's
// colour in four interleaved lanes, about ten times faster, so that the game can record every
// stage attempt as it is played. Both see only the visible colour, never the pad byte.
uint64_t FrameHash(const Picture& picture, int format);

}  // namespace platform::replay
