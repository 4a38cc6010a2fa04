/*
 * Draws text in five fixed styles, each a thin call to platform::DrawText that differs only in its
 * TextStyle. The style's values are, in order, the pixel height, word wrapping, the alignment and
 * the grey behind the glyph cells.
 */
#include "game/graphics/Text.h"

#include "platform/text/TextRenderer.h"

using platform::TextAlign;
using platform::TextStyle;

void DrawTextWrapped(Picture& target, const Rect& rect, std::string text) {
  platform::DrawText(target, rect, text, TextStyle{18, true, TextAlign::Left, false});
}

void DrawTextCentered(Picture& target, const Rect& rect, std::string text) {
  // The one style without wrapping: its text stays on a single line.
  platform::DrawText(target, rect, text, TextStyle{16, false, TextAlign::Centre, false});
}

void DrawTextBoxed(Picture& target, const Rect& rect, std::string text) {
  platform::DrawText(target, rect, text, TextStyle{18, true, TextAlign::Left, true});
}

void DrawTextRight(Picture& target, const Rect& rect, std::string text) {
  platform::DrawText(target, rect, text, TextStyle{18, true, TextAlign::Right, false});
}

void DrawTextRightSmall(Picture& target, const Rect& rect, std::string text) {
  platform::DrawText(target, rect, text, TextStyle{16, true, TextAlign::Right, false});
}
