#pragma once
#include <string_view>

#include "platform/picture/Picture.h"
#include "platform/picture/Rect.h"

namespace platform {

enum class TextAlign { Left, Right, Centre };

// How one of the game's text styles lays out and paints its text.
struct TextStyle {
  int cellHeight = 18;      // pixels from one line's top to the next
  bool wrap = true;         // false: one line, centred both ways, line breaks ignored
  TextAlign align = TextAlign::Left;
  bool greyBehind = false;  // paint 0x7F7F7F behind every drawn character cell
};

// Draws CP932 text in white into rect of the target, clipped to the rectangle. Glyph
// edges are blended with their coverage. Draws nothing into an empty picture, or when no
// Japanese font is installed.
void DrawText(Picture& target, const Rect& rect, std::string_view cp932, const TextStyle& style);

// Whether a font for Japanese text was found.
bool TextFontAvailable();

}  // namespace platform
