#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/text/Cp932Table.h"
#include "platform/text/TextEncoding.h"

namespace {

std::string Utf8Of(char32_t c) {
  std::string out;
  auto put = [&out](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | c >> 6), put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | c >> 12), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | c >> 18), put(0x80 | (c >> 12 & 0x3F)), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

// The table that stands in for iconv where the C library has no CP932 (the web edition) must
// give exactly what glibc gives on Linux, for every character and for damaged input alike.

TEST(Cp932Table, DecodesEverySingleAndDoubleByteAsGlibc) {
  int differ = 0;
  for (int lead = 0; lead < 256; ++lead) {
    const std::string one(1, static_cast<char>(lead));
    if (platform::Cp932ToUtf8ByTable(one) != platform::Cp932ToUtf8(one) && ++differ < 5)
      ADD_FAILURE() << "byte " << std::hex << lead;
    for (int trail = 0; trail < 256; ++trail) {
      // A third byte shows how the decoder goes on after a pair it refused.
      const std::string three{static_cast<char>(lead), static_cast<char>(trail), 'A'};
      if (platform::Cp932ToUtf8ByTable(three) != platform::Cp932ToUtf8(three) && ++differ < 5)
        ADD_FAILURE() << "bytes " << std::hex << lead << " " << trail;
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST(Cp932Table, EncodesEveryCharacterAsGlibc) {
  int differ = 0;
  for (char32_t c = 1; c < 0x110000; c += c < 0x10000 ? 1 : 0x1001) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string utf8 = Utf8Of(c);
    std::string byTable, byIconv;
    const bool tableOk = platform::Utf8ToCp932StrictByTable(utf8, byTable);
    const bool iconvOk = platform::Utf8ToCp932Strict(utf8, byIconv);
    if ((tableOk != iconvOk || byTable != byIconv) && ++differ < 5)
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c);
  }
  EXPECT_EQ(differ, 0);
}

// Damaged text of both kinds: random bytes biased towards lead bytes and UTF-8 prefixes,
// so cut-off, overlong and stray sequences all occur.
TEST(Cp932Table, DamagedTextGivesTheSameReplacementsAsGlibc) {
  std::mt19937 random(932);
  const unsigned char interesting[] = {0x00, 0x41, 0x5C, 0x7F, 0x80, 0x81, 0x82, 0x9F, 0xA0, 0xA1, 0xC0, 0xC2,
                                       0xDF, 0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFC, 0xFF, 0x40, 0xBF};
  for (int n = 0; n < 20000; ++n) {
    std::string bytes;
    const int length = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < length; ++i)
      bytes += static_cast<char>(random() % 2 ? interesting[random() % sizeof interesting] : random() % 256);
    ASSERT_EQ(platform::Cp932ToUtf8ByTable(bytes), platform::Cp932ToUtf8(bytes)) << testing::PrintToString(bytes);
    ASSERT_EQ(platform::Utf8ToCp932ByTable(bytes), platform::Utf8ToCp932(bytes)) << testing::PrintToString(bytes);
    std::string strictTable, strictIconv;
    ASSERT_EQ(platform::Utf8ToCp932StrictByTable(bytes, strictTable), platform::Utf8ToCp932Strict(bytes, strictIconv));
  }
}
