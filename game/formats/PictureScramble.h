#pragma once
#include <cstdint>

#include "platform/picture/Picture.h"

// The per-pixel transform of the game's picture files: the three colour bytes of a pixel
// are xor-ed with a 24-bit mask that depends on the pixel's column and on the picture's
// depth (24 or 32 bits), so the same column differs between the two. Alpha is untouched.
// Applying it twice restores the picture; the data tool and the game share this function.
namespace picturescramble {

uint32_t ColumnMask(int column, int depth);

}  // namespace picturescramble

// Undoes (or applies: the transform is its own inverse) the per-pixel picture scrambling.
void UnscramblePicture(platform::Picture& picture);
