#include <gtest/gtest.h>

#include "platform/text/TextLayout.h"

namespace {

// Half-width characters 9 pixels, full-width 18, as in the game's fixed-pitch font.
int Advance(char32_t c) { return platform::IsDoubleByteChar(c) ? 18 : 9; }

std::vector<std::u32string> Lines(const std::u32string& text, int width) {
  std::vector<std::u32string> out;
  for (const platform::TextLine& line : platform::WrapLines(text, width, Advance)) {
    std::u32string s;
    int x = 0;
    for (const platform::PlacedChar& c : line.chars) {
      EXPECT_EQ(c.x, x);
      x += c.advance;
      s += c.code;
    }
    EXPECT_EQ(line.width, x);
    EXPECT_TRUE(line.width <= width || line.chars.size() == 1) << "a line wider than the rectangle";
    out.push_back(s);
  }
  return out;
}

struct WrapCase {
  std::u32string text;
  int width;
  std::vector<std::u32string> lines;
};

TEST(WrapLines, BreaksLikeTheDesktopWordWrap) {
  const WrapCase cases[] = {
      {U"aaaa bbbb", 54, {U"aaaa", U"bbbb"}},                 // at a space, which vanishes
      {U"aa  bb cc", 45, {U"aa", U"bb cc"}},                 // a run of spaces at a break vanishes
      {U"ab cd", 45, {U"ab cd"}},                             // fits exactly
      {U"  ab", 90, {U"  ab"}},                               // leading spaces of a paragraph stay
      {U"あいうえお", 36, {U"あい", U"うえ", U"お"}},         // between any two double-byte characters
      {U"abcdefgh", 27, {U"abc", U"def", U"gh"}},             // a word longer than a line is cut at the edge
      {U"xy abcdefgh", 36, {U"xy", U"abcd", U"efgh"}},        // ...after moving to a line of its own
      {U"あabc", 36, {U"あab", U"c"}},                        // no break between あ and a
      {U"あいう。", 54, {U"あい", U"う。"}},                  // no line starts with 。: う goes along
      {U"あい「う", 54, {U"あい", U"「う"}},                  // no line ends with 「
      {U"名前 Alice です", 90, {U"名前 Alice", U"です"}},
      {U"ab\ncd\r\nef\rgh", 90, {U"ab", U"cd", U"ef", U"gh"}},  // every kind of line end
      {U"a\n\nb", 90, {U"a", U"", U"b"}},
      {U"", 90, {U""}},
      {U"あ", 5, {U"あ"}},                                    // a character wider than the line still shows
      {U"a\tb", 90, {U"ab"}},                                 // control characters are not drawn
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(Lines(c.text, c.width), c.lines) << "case with width " << c.width << " and "
                                                << c.text.size() << " characters";
  }
}

TEST(SingleLine, KeepsEverythingOnOneLine) {
  const platform::TextLine line = platform::SingleLine(U"あい\r\nうえ o", Advance);
  ASSERT_EQ(line.chars.size(), 6u);
  EXPECT_EQ(line.width, 4 * 18 + 2 * 9);
}

TEST(DecodeUtf8, ReadsJapaneseAndReplacesBrokenBytes) {
  EXPECT_EQ(platform::DecodeUtf8("a表ｱ"), U"a表ｱ");
  EXPECT_EQ(platform::DecodeUtf8("\xE8\xA1"), U"\uFFFD\uFFFD");
  EXPECT_FALSE(platform::IsDoubleByteChar(U'ｱ'));  // half-width katakana is one byte in CP932
  EXPECT_TRUE(platform::IsDoubleByteChar(U'ア'));
}

}  // namespace
