#include <gtest/gtest.h>

#include "platform/text/TextEncoding.h"

TEST(TextEncoding, RoundTripsJapaneseThroughCp932) {
  const std::string utf8 = "エラー：ＭＳ ゴシック「表」～";
  std::string cp932;
  ASSERT_TRUE(platform::Utf8ToCp932Strict(utf8, cp932));
  EXPECT_EQ(cp932.substr(0, 2), "\x83\x47");  // エ
  EXPECT_EQ(platform::Cp932ToUtf8(cp932), utf8);
}

TEST(TextEncoding, DamagedBytesBecomeReplacementsNotFailures) {
  EXPECT_EQ(platform::Cp932ToUtf8(std::string("A\x81", 2)), "A\xEF\xBF\xBD");
  std::string out;
  EXPECT_FALSE(platform::Utf8ToCp932Strict("\xF0\x9F\x98\x80", out));  // emoji has no CP932 form
  EXPECT_EQ(platform::Utf8ToCp932("a\xF0\x9F\x98\x80"), "a?");
}

// Bytes that are no CP932 character read the same on every platform: one replacement per
// byte that cannot start a character, and the conversion goes on after it.
TEST(TextEncoding, BytesOutsideCp932ReadTheSameEverywhere) {
  struct Case {
    std::string cp932, utf8;
  };
  const Case cases[] = {
      {"\x80", "\xEF\xBF\xBD"},
      {"\xA0", "\xEF\xBF\xBD"},
      {"\xFD\xFE\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\x85\x40", "\xEF\xBF\xBD@"},         // a lead byte whose pair is unassigned
      {"\xB1\xDD", "\xEF\xBD\xB1\xEF\xBE\x9D"},  // half-width katakana, one byte each
      {"\xF0\x40", "\xEE\x80\x80"},          // user-defined area: private use
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
}

// JIS characters that CP932 spells with a look-alike's bytes go in as those bytes; the names
// Windows gives the unassigned single bytes (U+0080, U+F8F0..) are no characters of CP932.
TEST(TextEncoding, LookAlikesTakeTheirCp932Bytes) {
  std::string out;
  ASSERT_TRUE(platform::Utf8ToCp932Strict("¥‾−〜—¢", out));  // yen, overline, minus, wave dash, dash, cent
  EXPECT_EQ(out, "\x5C\x7E\x81\x7C\x81\x60\x81\x5C\x81\x91");
  EXPECT_FALSE(platform::Utf8ToCp932Strict("\xC2\x80", out));
  EXPECT_FALSE(platform::Utf8ToCp932Strict("\xEF\xA3\xB0", out));  // U+F8F0
}
