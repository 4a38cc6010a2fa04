/*
 * Draws CP932 text by converting it to code points through UTF-8, laying it out and painting it
 * line by line from the top. Layout and painting both ask FontFace::Gothic() for glyphs at the
 * style's cell height, so the measured advances belong to the glyphs that are painted. Both
 * painters stay inside one clip worked out at the start, and so may be given positions that lie
 * partly outside the picture.
 */
#include "platform/text/TextRenderer.h"

#include <algorithm>

#include "platform/text/FontFace.h"
#include "platform/text/TextEncoding.h"
#include "platform/text/TextLayout.h"

namespace platform {
namespace {

constexpr uint32_t kGrey = 0x7F7F7Fu;

// The part of the picture a draw may touch: the rectangle clipped to the picture.
struct Clip {
  // Right and bottom are exclusive.
  int left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

// In a picture with alpha the grey becomes opaque; otherwise the top byte of the pixel is kept as
// it was.
void PaintGrey(Picture& target, const Clip& clip, int left, int top, int right, int bottom) {
  for (int y = std::max(top, clip.top); y < std::min(bottom, clip.bottom); ++y) {
    uint32_t* row = target.Row(y);
    for (int x = std::max(left, clip.left); x < std::min(right, clip.right); ++x)
      row[x] = (target.HasAlpha() ? 0xFF000000u : row[x] & 0xFF000000u) | kGrey;
  }
}

// White over the target, weighted by the glyph's coverage.
void PaintGlyph(Picture& target, const Clip& clip, const Glyph& glyph, int originX, int originY) {
  const bool alpha = target.HasAlpha();
  const int x0 = std::max(originX, clip.left), x1 = std::min(originX + glyph.width, clip.right);
  const int y0 = std::max(originY, clip.top), y1 = std::min(originY + glyph.height, clip.bottom);
  for (int y = y0; y < y1; ++y) {
    // Starts x0 - originX pixels into the glyph's row, so columns cut off by the left clip edge
    // are skipped in the coverage too.
    const uint8_t* cover = &glyph.coverage[static_cast<size_t>(y - originY) * glyph.width + (x0 - originX)];
    uint32_t* row = target.Row(y);
    for (int x = x0; x < x1; ++x, ++cover) {
      const uint32_t c = *cover;
      if (c == 0) continue;
      const uint32_t d = row[x];
      if (c == 255) {
        row[x] = (alpha ? 0xFF000000u : d & 0xFF000000u) | 0xFFFFFFu;
        continue;
      }
      const uint32_t keep = 255 - c;
      uint32_t out = 0;
      // White is 255 in every channel including alpha, so one formula serves three or four
      // channels. The 127 rounds to nearest: coverage 128 over 100 gives (32640 + 12700 + 127) /
      // 255 = 178.
      for (int shift = 0; shift < (alpha ? 32 : 24); shift += 8) {
        const uint32_t v = (255 * c + ((d >> shift) & 0xFF) * keep + 127) / 255;
        out |= v << shift;
      }
      row[x] = alpha ? out : (d & 0xFF000000u) | out;
    }
  }
}

}  // namespace

bool TextFontAvailable() { return FontFace::Gothic().Available(); }

void DrawText(Picture& target, const Rect& rect, std::string_view cp932, const TextStyle& style) {
  if (target.IsNull() || cp932.empty()) return;
  FontFace& font = FontFace::Gothic();
  if (!font.Available()) return;
  const Clip clip{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, target.Width()),
                  std::min(rect.bottom, target.Height())};
  if (clip.Empty()) return;

  const int cell = style.cellHeight;
  const std::u32string text = DecodeUtf8(Cp932ToUtf8(cp932));
  auto advance = [&font, cell](char32_t c) { return font.GlyphFor(cell, c).advance; };
  std::vector<TextLine> lines;
  int top = rect.top;
  if (style.wrap) {
    lines = WrapLines(text, rect.Width(), advance);
  } else {
    lines.push_back(SingleLine(text, advance));
    // An 18-pixel cell in a rectangle 24 high starts 3 pixels down. A cell taller than the
    // rectangle starts above it and is clipped.
    top = rect.top + (rect.Height() - cell) / 2;
  }

  const int ascent = font.Ascent(cell);
  for (const TextLine& line : lines) {
    // Lines run downwards, so the first one below the clip ends the work. A line wholly above it
    // is not painted but still moves top on.
    if (top >= clip.bottom) break;
    if (top + cell > clip.top) {
      int left = rect.left;
      if (style.align == TextAlign::Right) left = rect.right - line.width;
      if (style.align == TextAlign::Centre) left = (rect.left + rect.right - line.width) / 2;
      // The cells first, then the glyphs, so no cell covers a neighbour's overhang.
      if (style.greyBehind && !line.chars.empty()) PaintGrey(target, clip, left, top, left + line.width, top + cell);
      for (const PlacedChar& placed : line.chars) {
        const int pen = left + placed.x;
        const Glyph& glyph = font.GlyphFor(cell, placed.code);
        // glyph.top counts upwards from the baseline, which lies at top + ascent, hence the
        // subtraction.
        if (!glyph.coverage.empty()) PaintGlyph(target, clip, glyph, pen + glyph.left, top + ascent - glyph.top);
      }
    }
    top += cell;
  }
}

}  // namespace platform
