#include <gtest/gtest.h>

#include "platform/TextEncoding.h"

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
