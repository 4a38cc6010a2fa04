#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

namespace platform {

// A glyph bitmap as FreeType hands it over, turned into coverage: one byte per pixel, rows of
// bitmap.width bytes, 0 = none and 255 = full. Rows are found by the bitmap's pitch, which
// is padded beyond the width and negative when the rows run upwards. A 1-bit bitmap (the
// hand-tuned strikes CJK fonts carry for small sizes, which FreeType returns in place of the
// outline) gives full cover for every set bit, as the system's text drawing shows it; the
// 2- and 4-bit grey strikes are scaled up to 0..255. False, and no coverage, for a bitmap
// with no pixels or in a mode that is not coverage (colour).
bool CoverageOf(const FT_Bitmap& bitmap, std::vector<uint8_t>& coverage);

}  // namespace platform
