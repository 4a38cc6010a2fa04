#pragma once
#include <string>

#include "game/graphics/Pictures.h"

// The five text styles. Text is CP932, drawn whole with the fixed-pitch Japanese Gothic,
// white, clipped to the rectangle; empty targets draw nothing.
void DrawTextWrapped(Picture& target, const Rect& rect, std::string text);      // 18 px, left, word-wrapped
void DrawTextCentered(Picture& target, const Rect& rect, std::string text);     // 16 px, one line, centred both ways
void DrawTextBoxed(Picture& target, const Rect& rect, std::string text);        // 18 px, wrapped, grey 0x7F7F7F behind the glyph cells
void DrawTextRight(Picture& target, const Rect& rect, std::string text);        // 18 px, right-aligned, wrapped
void DrawTextRightSmall(Picture& target, const Rect& rect, std::string text);   // 16 px, right-aligned, wrapped
