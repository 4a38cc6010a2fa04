#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/FontFiles.h"

namespace platform {

// One rendered character: its coverage bitmap (0 = none, 255 = full) placed relative to
// the pen on the baseline, and how far the pen moves on.
struct Glyph {
  int left = 0;    // from the pen to the bitmap's first column
  int top = 0;     // from the baseline up to the bitmap's first row
  int width = 0;
  int height = 0;
  int advance = 0; // whole pixels, so every placement of a glyph looks the same
  std::vector<uint8_t> coverage;
};

// The game's fixed-pitch Japanese Gothic (see FontFiles.h for where it comes from), rendered
// with FreeType. Sizes are given as cell heights: the font is scaled so that its ascender plus
// descender fill the cell. Where the font carries a hand-made bitmap for a size (MS Gothic
// has them at the game's 16 and 18 pixels), that bitmap is the glyph, each set pixel fully
// covered. Glyphs are rendered once per size and character and kept.
class FontFace {
 public:
  // The process-wide face: the font asked for as "ＭＳ ゴシック" (Japanese, monospaced),
  // or any font that covers Japanese. Unavailable when there is none. While a face is
  // installed, that one instead.
  static FontFace& Gothic();
  // Makes `face` the one Gothic() gives, until it is destroyed or another (nullptr: the
  // font found as above) is installed. For drawing the game's texts in a given font file.
  static void Install(FontFace* face);

  // The face in a given file (unavailable when it cannot be opened).
  explicit FontFace(const FontFile& file);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Available() const;
  // Distance from a cell's top to the baseline.
  int Ascent(int cellHeight);
  // Never fails: a character the font lacks gets the font's missing-glyph shape, and an
  // unavailable face gives an empty glyph.
  const Glyph& GlyphFor(int cellHeight, char32_t code);

 private:
  FontFace();
  void Open(const FontFile& file);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
