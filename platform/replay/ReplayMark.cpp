/*
 * Builds the mark's words and stamps them into the top right corner of a picture. The text's
 * length sets the width of a box, whose pixels are darkened in place first; each character is then
 * looked up in a small bitmap table and its set bits are painted as 2 by 2 squares. Both steps go
 * through one rectangle fill that clips to the picture, so a mark wider than the frame is cut off
 * rather than written outside it.
 */
#include "platform/replay/ReplayMark.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::replay {
namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kScale = 2;
constexpr int kMargin = 6;   // from the frame's edges
constexpr int kPadding = 4;  // inside the mark's box

struct Glyph {
  char letter;
  std::array<uint8_t, kGlyphHeight> rows;  // the top bit of five is the left column
};

// Only the letters the mark's words need.
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'X', {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
};

const Glyph* GlyphOf(char letter) {
  for (const Glyph& g : kGlyphs)
    if (g.letter == letter) return &g;
  // Any other character without a glyph also ends here and leaves a gap, so new wording needs its
  // letters in the table.
  return nullptr;  // a space
}

// With `darken` set, `colour` is ignored. One shift divides all the bytes by four, and the mask
// drops the bits that slid in from the neighbouring byte: 0xFF804020 becomes 0x00201008.
void FillRect(Picture& picture, int x0, int y0, int width, int height, uint32_t colour, bool darken) {
  for (int y = std::max(0, y0); y < std::min(picture.Height(), y0 + height); ++y) {
    uint32_t* row = picture.Row(y);
    for (int x = std::max(0, x0); x < std::min(picture.Width(), x0 + width); ++x)
      row[x] = darken ? (row[x] >> 2) & 0x3F3F3F : colour;  // a quarter of the light: the game shows through
  }
}

}  // namespace

std::string ReplayMarkText(int speed, bool paused) {
  if (paused) return "REPLAY PAUSE";
  return "REPLAY " + std::to_string(speed) + "X";
}

void DrawReplayMark(Picture& shown, const std::string& text) {
  if (shown.IsNull() || text.empty()) return;
  const int advance = (kGlyphWidth + 1) * kScale;
  // The last character needs no gap after it: "REPLAY 4X" gives 9 * 12 - 2 + 8 = 114 pixels.
  const int width = static_cast<int>(text.size()) * advance - kScale + 2 * kPadding;
  const int height = kGlyphHeight * kScale + 2 * kPadding;
  const int left = shown.Width() - kMargin - width;
  const int top = kMargin;
  FillRect(shown, left, top, width, height, 0, true);
  constexpr uint32_t kInk = 0xFFE8E8E8;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = GlyphOf(text[i]);
    if (!glyph) continue;
    const int x0 = left + kPadding + static_cast<int>(i) * advance;
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int column = 0; column < kGlyphWidth; ++column)
        if (glyph->rows[row] & (0x10 >> column))
          FillRect(shown, x0 + column * kScale, top + kPadding + row * kScale, kScale, kScale, kInk, false);
  }
}

}  // namespace platform::replay
