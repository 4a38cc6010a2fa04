/*
 * Draws text with five drawing functions into small black pictures and judges it by the pixels
 * that are no longer black, so no reference images are needed. InkOf reduces a picture, or a band
 * of it, to a bounding box and a count, which the tests hold against the rectangle, the line
 * height or the expected centre. Bands are cut for lines of 18 pixels, or 16 in the small style.
 * Glyph shapes depend on the installed font, hence the tolerances of a few pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "game/graphics/Text.h"
#include "platform/text/TextEncoding.h"
#include "platform/text/TextRenderer.h"

namespace {

using DrawFn = void (*)(Picture&, const Rect&, std::string);

struct Style {
  const char* name;
  DrawFn draw;
};

const Style kStyles[] = {{"Wrapped", DrawTextWrapped},
                         {"Centered", DrawTextCentered},
                         {"Boxed", DrawTextBoxed},
                         {"Right", DrawTextRight},
                         {"RightSmall", DrawTextRightSmall}};

std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// InkOf counts whatever is not black, so the tests rely on Create leaving the pixels at zero.
Picture Black(int width, int height) {
  Picture p;
  p.Create(width, height, 24);
  return p;
}

// The bounding box of all pixels that are no longer black.
struct Ink {
  // Starting inside out lets the first inked pixel set all four edges. Without ink they stay so,
  // and only count tells that they mean nothing.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // right, bottom exclusive
  int count = 0;
};

Ink InkOf(const Picture& p, const Rect& area) {
  Ink ink;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, p.Height()); ++y)
    for (int x = std::max(area.left, 0); x < std::min(area.right, p.Width()); ++x)
      if (p.At(x, y) & 0xFFFFFF) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        // One past the pixel, so right - left is a width: a lone pixel at x = 29 gives 29 and 30.
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
  return ink;
}

const Rect kWhole{0, 0, 200, 120};

TEST(Text, AJapaneseFontIsInstalled) { ASSERT_TRUE(platform::TextFontAvailable()); }

// Every style keeps to its rectangle, even with more text than fits (the wrapped styles
// are cut at the bottom edge, partway through a line).
TEST(Text, DrawsInsideItsRectangleOnly) {
  const std::string text = Sjis("吾輩は猫である。名前はまだ無い。\nどこで生れたかとんと見当がつかぬ。何でも薄暗い所で泣いていた。");
  // 100 pixels wide, room for five full-width characters of 18, and two and a half lines high: the
  // third line starts at y = 56 and is cut at 65.
  const Rect rect{30, 20, 130, 20 + 18 * 2 + 9};
  for (const Style& style : kStyles) {
    Picture p = Black(200, 120);
    style.draw(p, rect, text);
    const Ink all = InkOf(p, kWhole);
    // Must stop the test: with no ink the inside-out box would pass all four edge checks below.
    ASSERT_GT(all.count, 0) << style.name;
    EXPECT_GE(all.left, rect.left) << style.name;
    EXPECT_GE(all.top, rect.top) << style.name;
    EXPECT_LE(all.right, rect.right) << style.name;
    EXPECT_LE(all.bottom, rect.bottom) << style.name;
    // The centred style puts everything on one line around y = 42, which does not reach the band
    // from 56 down.
    if (style.draw != DrawTextCentered) {
      EXPECT_GT(InkOf(p, Rect{0, rect.top + 36, 200, rect.bottom}).count, 0) << style.name << ": third line cut, not dropped";
    }
  }
}

TEST(Text, EmptyStringDrawsNothingNotEvenGrey) {
  for (const Style& style : kStyles) {
    Picture p = Black(200, 120);
    style.draw(p, Rect{10, 10, 190, 110}, "");
    EXPECT_EQ(InkOf(p, kWhole).count, 0) << style.name;
  }
  // A picture that was never created must survive being drawn on and stay null.
  Picture empty;
  DrawTextBoxed(empty, Rect{0, 0, 10, 10}, Sjis("あ"));
  EXPECT_TRUE(empty.IsNull());
}

TEST(Text, CenteredIgnoresLineBreaksAndCentres) {
  const Rect rect{20, 10, 180, 110};
  Picture broken = Black(200, 120), joined = Black(200, 120);
  DrawTextCentered(broken, rect, Sjis("アリス\r\nです"));
  DrawTextCentered(joined, rect, Sjis("アリスです"));
  // Compares every pixel, so the line break may leave neither a gap nor a shift.
  EXPECT_TRUE(std::equal(broken.Data(), broken.Data() + 200 * 120, joined.Data()));
  const Ink ink = InkOf(joined, kWhole);
  EXPECT_LE(ink.bottom - ink.top, 16);
  // The rectangle's middle is (20 + 180) / 2 = 100 across and (10 + 110) / 2 = 60 down. Ink need
  // not fill its character cells evenly, hence the 3 pixels.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 60, 3);
}

// Grey covers the cells of each line's characters only, and the glyphs stay white on it.
TEST(Text, BoxedPaintsGreyBehindTheCharactersOnly) {
  Picture p = Black(200, 120);
  DrawTextBoxed(p, Rect{10, 10, 190, 110}, Sjis("あ\nあいう"));
  const Ink first = InkOf(p, Rect{0, 10, 200, 28}), second = InkOf(p, Rect{0, 28, 200, 46});
  EXPECT_EQ(first.left, 10);
  EXPECT_EQ(second.left, 10);
  EXPECT_EQ(first.bottom - first.top, 18);
  // The grey behind three characters is three times as wide as behind one, so it follows the text
  // and not the rectangle.
  EXPECT_NEAR(second.right - 10, 3 * (first.right - 10), 1);
  EXPECT_EQ(InkOf(p, Rect{0, 46, 200, 120}).count, 0);
  EXPECT_EQ(p.At(first.left, first.top) & 0xFFFFFF, 0x7F7F7Fu);
  // Grey is 0x7F in each channel, so only glyph pixels exceed 0xC0.
  int bright = 0;
  for (int y = first.top; y < first.bottom; ++y)
    for (int x = first.left; x < first.right; ++x) bright += (p.At(x, y) & 0xFF) > 0xC0;
  EXPECT_GT(bright, 10);
}

TEST(Text, RightStylesAlignEveryLineAtTheRightEdge) {
  for (DrawFn draw : {DrawTextRight, DrawTextRightSmall}) {
    Picture p = Black(200, 120);
    draw(p, Rect{10, 10, 150, 110}, Sjis("あ\n12345円"));
    const int cell = draw == DrawTextRight ? 18 : 16;
    const Ink first = InkOf(p, Rect{0, 10, 200, 10 + cell}), second = InkOf(p, Rect{0, 10 + cell, 200, 10 + 2 * cell});
    EXPECT_NEAR(first.right, 150, 3);
    EXPECT_NEAR(second.right, 150, 3);
    EXPECT_GT(first.left, 150 - cell - 1);
    // Five half-width digits and one full-width character take about 3.5 cells against the first
    // line's one, so the second line starts some 2.5 cells further left.
    EXPECT_LT(second.left, first.left - 2 * cell);
  }
}

// Glyphs are kept once rendered; a glyph must look the same wherever and whenever it lands.
TEST(Text, TheSameTextLooksTheSameAtAnotherPlace) {
  const std::string text = Sjis("表示テスト Ag");
  Picture a = Black(200, 120), b = Black(200, 120);
  DrawTextWrapped(a, Rect{5, 5, 195, 60}, text);
  DrawTextRightSmall(b, Rect{0, 0, 200, 30}, text);  // another size in between
  // Moved by 7 and 35 with the same width and height, so the lines break alike. The small text
  // ends above y = 30, clear of the compared area.
  DrawTextWrapped(b, Rect{12, 40, 202, 95}, text);
  for (int y = 5; y < 60; ++y)
    for (int x = 5; x < 188; ++x) ASSERT_EQ(a.At(x, y), b.At(x + 7, y + 35)) << x << "," << y;
}

}  // namespace
