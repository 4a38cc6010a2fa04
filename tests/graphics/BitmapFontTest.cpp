// Fonts that carry hand-made 1-bit bitmaps for small sizes (MS Gothic at the game's 16 and 18
// pixels, and the menus' MS UI Gothic at 12) are drawn from those bitmaps, pixel for pixel,
// by the text styles and by the menu strip. The stand-in here is Konatu Tohaba, a free
// fixed-pitch Japanese font with 1-bit strikes from 8 to 21 pixels whose ascender and
// descender fill its em, as MS Gothic's do (Debian: fonts-konatu). The bitmaps to expect are
// read here straight from FreeType, bit by bit.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/graphics/Text.h"
#include "platform/text/FontFace.h"
#include "platform/text/TextEncoding.h"
#include "platform/ui/Font.h"
#include "platform/ui/MenuBar.h"

namespace {

#ifdef _WIN32
// Wine's drive Z: is the Linux root.
constexpr char kFontPath[] = "Z:/usr/share/fonts/truetype/konatu/KonatuTohaba.ttf";
#else
constexpr char kFontPath[] = "/usr/share/fonts/truetype/konatu/KonatuTohaba.ttf";
#endif

// Full-width kanji, hiragana and katakana, and half-width Latin: glyphs 9, 16 and 18 pixels
// wide, whose rows are padded differently in FreeType's buffers.
constexpr char kText[] = "機関散漢字あア!A";

bool FontInstalled() {
  if (FILE* f = std::fopen(kFontPath, "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

// One glyph of the font's own strike: its set bits, where they go and how far the pen moves.
struct StrikeGlyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<bool> bits;
  bool Set(int x, int y) const { return bits[static_cast<size_t>(y) * width + x]; }
};

class Strike {
 public:
  explicit Strike(int pixels) {
    if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, kFontPath, 0, &face_) != 0) return;
    ok_ = FT_Set_Pixel_Sizes(face_, 0, pixels) == 0;
  }
  ~Strike() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  bool ok() const { return ok_; }
  // The distance from a cell's top to the baseline, for a font whose ascender and descender fill the cell.
  int Ascent(int cell) const {
    return static_cast<int>(std::lround(static_cast<double>(face_->ascender) * cell / (face_->ascender - face_->descender)));
  }

  // Fails the test unless the character has a 1-bit bitmap at this size.
  StrikeGlyph Glyph(char32_t c) const {
    StrikeGlyph g;
    EXPECT_EQ(FT_Load_Char(face_, c, FT_LOAD_DEFAULT), 0);
    const FT_GlyphSlot slot = face_->glyph;
    EXPECT_EQ(slot->format, FT_GLYPH_FORMAT_BITMAP) << "U+" << std::hex << static_cast<unsigned>(c) << ": no bitmap";
    EXPECT_EQ(slot->bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    g.advance = static_cast<int>(slot->advance.x >> 6);
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x)
        g.bits.push_back((slot->bitmap.buffer[y * slot->bitmap.pitch + x / 8] >> (7 - x % 8)) & 1);
    return g;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

std::u32string Chars(const char* utf8) { return platform::ui::DecodeUtf8(utf8); }

// Where a line of these glyphs puts ink: `ink(x, y)` for each set bit, the pen starting at x
// with the baseline at y. Returns the line's width.
template <class Ink>
int PlaceLine(const std::vector<StrikeGlyph>& glyphs, int x, int baseline, Ink ink) {
  const int start = x;
  for (const StrikeGlyph& g : glyphs) {
    for (int y = 0; y < g.rows; ++y)
      for (int col = 0; col < g.width; ++col)
        if (g.Set(col, y)) ink(x + g.left + col, baseline - g.top + y);
    x += g.advance;
  }
  return x - start;
}

int LineWidth(const std::vector<StrikeGlyph>& glyphs) {
  int width = 0;
  for (const StrikeGlyph& g : glyphs) width += g.advance;
  return width;
}

// Each of the game's five text styles, drawn into a black picture: white exactly where the
// strike's bits are set, inside the rectangle, on grey cells for the boxed style.
TEST(BitmapFont, EachTextStyleDrawsTheStrikesBitmaps) {
  if (!FontInstalled()) GTEST_SKIP() << "fonts-konatu is not installed (" << kFontPath << ")";
  platform::FontFace face(platform::FontFile{kFontPath, 0});
  ASSERT_TRUE(face.Available());
  platform::FontFace::Install(&face);

  using DrawFn = void (*)(Picture&, const Rect&, std::string);
  enum class Align { kLeft, kCentre, kRight };
  const struct {
    const char* name;
    DrawFn draw;
    int cell;
    Align align;
    bool grey;
  } styles[] = {
      {"Wrapped", DrawTextWrapped, 18, Align::kLeft, false},  {"Centered", DrawTextCentered, 16, Align::kCentre, false},
      {"Boxed", DrawTextBoxed, 18, Align::kLeft, true},       {"Right", DrawTextRight, 18, Align::kRight, false},
      {"RightSmall", DrawTextRightSmall, 16, Align::kRight, false},
  };
  const Rect rect{13, 10, 213, 50};
  for (const auto& style : styles) {
    SCOPED_TRACE(style.name);
    const Strike strike(style.cell);
    ASSERT_TRUE(strike.ok());
    std::vector<StrikeGlyph> glyphs;
    for (char32_t c : Chars(kText)) glyphs.push_back(strike.Glyph(c));
    const int width = LineWidth(glyphs);
    int left = rect.left, top = rect.top;
    if (style.align == Align::kRight) left = rect.right - width;
    if (style.align == Align::kCentre) {
      left = (rect.left + rect.right - width) / 2;
      top = rect.top + (rect.Height() - style.cell) / 2;
    }

    Picture expected;
    expected.Create(240, 64, 24);
    auto inside = [&rect](int x, int y) { return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom; };
    if (style.grey)
      for (int y = top; y < top + style.cell; ++y)
        for (int x = left; x < left + width; ++x)
          if (inside(x, y)) expected.Row(y)[x] = 0x7F7F7F;
    PlaceLine(glyphs, left, top + strike.Ascent(style.cell), [&](int x, int y) {
      if (inside(x, y)) expected.Row(y)[x] = 0xFFFFFF;
    });

    Picture drawn;
    drawn.Create(240, 64, 24);
    style.draw(drawn, rect, platform::Utf8ToCp932(kText));
    int differing = 0, white = 0;
    for (int y = 0; y < drawn.Height(); ++y)
      for (int x = 0; x < drawn.Width(); ++x) {
        const uint32_t got = drawn.At(x, y) & 0xFFFFFF, want = expected.At(x, y) & 0xFFFFFF;
        if (got != want && ++differing <= 5) ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << got << " for " << want;
        white += want == 0xFFFFFF;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(white, 100) << "the strike has ink";
  }
  platform::FontFace::Install(nullptr);
}

// The menu strip's titles in the UI font's 12-pixel strike: somewhere on the strip the label's
// box shows the text colour exactly on the set bits and the face colour elsewhere, and the
// strip holds no colour but those and its shadow line (no half-covered or stray pixels).
TEST(BitmapFont, TheMenuStripDrawsTheStrikesBitmaps) {
  if (!FontInstalled()) GTEST_SKIP() << "fonts-konatu is not installed (" << kFontPath << ")";
  platform::ui::Font font(platform::FontFile{kFontPath, 0}, 12);
  ASSERT_TRUE(font.IsOpen());
  platform::ui::Font::InstallUi(&font);
  const char* const kTitle = "漢字ファイル!A";
  platform::ui::MenuBar bar(platform::ui::MenuModel{{{kTitle, {{"x", 1}}}}});
  Picture strip;
  strip.Create(200, bar.Height(), 32, true);
  bar.DrawStrip(strip, strip.Width());

  const Strike strike(12);
  ASSERT_TRUE(strike.ok());
  std::vector<StrikeGlyph> glyphs;
  for (char32_t c : Chars(kTitle)) glyphs.push_back(strike.Glyph(c));
  // The label's ink relative to its pen at (0, 0) on the baseline.
  std::vector<std::pair<int, int>> ink;
  PlaceLine(glyphs, 0, 0, [&ink](int x, int y) { ink.emplace_back(x, y); });
  int minX = 1 << 20, minY = 1 << 20, maxX = -(1 << 20), maxY = -(1 << 20);
  for (auto [x, y] : ink) {
    minX = std::min(minX, x), minY = std::min(minY, y);
    maxX = std::max(maxX, x), maxY = std::max(maxY, y);
  }
  ASSERT_FALSE(ink.empty());
  std::vector<bool> mask(static_cast<size_t>(maxX - minX + 1) * (maxY - minY + 1));
  for (auto [x, y] : ink) mask[static_cast<size_t>(y - minY) * (maxX - minX + 1) + (x - minX)] = true;

  auto colour = [&strip](int x, int y) { return strip.At(x, y) & 0xFFFFFF; };
  int matches = 0;
  for (int oy = 0; oy + (maxY - minY) < strip.Height(); ++oy)
    for (int ox = 0; ox + (maxX - minX) < strip.Width(); ++ox) {
      bool same = true;
      for (int y = 0; same && y <= maxY - minY; ++y)
        for (int x = 0; same && x <= maxX - minX; ++x)
          same = colour(ox + x, oy + y) ==
                 (mask[static_cast<size_t>(y) * (maxX - minX + 1) + x] ? platform::ui::theme::kText : platform::ui::theme::kFace);
      matches += same;
    }
  EXPECT_EQ(matches, 1) << "the label, bit for bit";
  for (int y = 0; y < strip.Height(); ++y)
    for (int x = 0; x < strip.Width(); ++x) {
      const uint32_t c = colour(x, y);
      ASSERT_TRUE(c == platform::ui::theme::kText || c == platform::ui::theme::kFace || c == platform::ui::theme::kShadow)
          << "(" << x << ", " << y << "): " << std::hex << c;
    }
  platform::ui::Font::InstallUi(nullptr);
}

}  // namespace
