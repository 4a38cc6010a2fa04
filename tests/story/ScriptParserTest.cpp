/*
 * Pins down how script bytes become commands, labels and numbers. Most cases write a script to a
 * temporary file and read it back line by line, so every call goes on from where the previous one
 * left the file. An empty or wordless line still counts as a valid command with empty fields; only
 * the end of the file is invalid. The number tests call their readers directly on text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/story/ScriptParser.h"
#include "platform/text/TextEncoding.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File FileWith(const std::string& bytes) {
  File f(std::tmpfile());
  std::fwrite(bytes.data(), 1, bytes.size(), f.get());
  // A stream open for update must be repositioned between writing and reading, and the parser has
  // to start at the first byte.
  std::rewind(f.get());
  return f;
}

struct Expected {
  std::string command, firstArg, secondArg;
};

struct ParseCase {
  const char* name;
  std::string file;
  std::vector<Expected> lines;  // the valid commands, in order; then the end of the file
};

// "ソ" and "表" end in 0x5C, "\" in ASCII; "ー" ends in 0x5B, "＞" (full-width) is 0x81 0x84.
const std::string kSo = "\x83\x5C", kHyo = "\x95\x5C", kBar = "\x81\x5B", kWideGt = "\x81\x84";

// The entries copy kSo and the other strings above, so the table must stay below them: objects at
// this level are initialised from top to bottom. The entry with a NUL byte gives its length, 13,
// because a string built from the bare literal would end at the NUL.
const ParseCase kCases[] = {
    {"EmptyLineLf", "\n", {{"", "", ""}}},
    {"EmptyLineCrLf", "\r\n", {{"", "", ""}}},
    {"EmptyFile", "", {}},
    {"FinalLineWithoutLfIsNotRead", "<SE>100;\n<TALK>a;b;", {{"SE", "100", ""}}},
    {"CommandOnlyWithCrLf", "<BACK_CLEAR>\r\n", {{"BACK_CLEAR", "", ""}}},
    {"ThirdArgumentDropped", "<TALK>a;b;c;\n", {{"TALK", "a", "b"}}},
    {"ArgumentWithoutSemicolonIsLost", "<SLEEP>2\r\n<TALK>name;text\n", {{"SLEEP", "", ""}, {"TALK", "name", ""}}},
    {"StrayTextBeforeTheBracket", "note: <GOTO>END;\n", {{"GOTO", "END", ""}}},
    {"NoBracketTakesTheWordAfterTheLastSemicolon", "a;b;WORD>x;\n", {{"WORD", "x", ""}}},
    {"SecondGreaterThanReplacesTheWord", "<A>x;<B>y;\n", {{"B", "y", ""}}},
    {"SecondGreaterThanClearsBothArguments", "<A>x;y;<B>z;\n<A>x;y;<B>\n", {{"B", "z", ""}, {"B", "", ""}}},
    {"TextWithoutGreaterThanHasNoWord", "just a comment; really;\n", {{"", "", ""}}},
    {"WordsAreKeptAsWritten", "<SE_STOP>101;\n<talk>;hi;\n", {{"SE_STOP", "101", ""}, {"talk", "", "hi"}}},
    {"LabelLine", "<HANGAR_END>\n", {{"HANGAR_END", "", ""}}},
    {"NulBytesStayInTheLine", std::string("<TALK>a\0b;c;\n", 13), {{"TALK", std::string("a\0b", 3), "c"}}},
    {"DoubleByteTextEndingInBackslash", "<TALK>" + kSo + ";" + kHyo + kSo + ";\n", {{"TALK", kSo, kHyo + kSo}}},
    {"DoubleByteDelimiterLookalikes", "<TALK>" + kWideGt + kBar + ";x" + kWideGt + ";\n",
     {{"TALK", kWideGt + kBar, "x" + kWideGt}}},
    {"PicturePathWithBackslash", "<BACK>pict\\back1.png;\n", {{"BACK", "pict\\back1.png", ""}}},
    {"VeryLongLine", "<TALK>n;" + std::string(200000, 'x') + ";\n", {{"TALK", "n", std::string(200000, 'x')}}},
};

TEST(ScriptParser, ReadsEachLineIntoItsCommand) {
  for (const ParseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    File f = FileWith(c.file);
    for (const Expected& e : c.lines) {
      ScriptCommand got = ScriptParser::ReadCommand(f.get());
      ASSERT_TRUE(got.valid);
      EXPECT_EQ(got.command, e.command);
      EXPECT_EQ(got.firstArg, e.firstArg);
      EXPECT_EQ(got.secondArg, e.secondArg);
    }
    EXPECT_FALSE(ScriptParser::ReadCommand(f.get()).valid) << "then the end of the file";
    EXPECT_FALSE(ScriptParser::ReadCommand(f.get()).valid) << "and it stays there";
  }
}

// Every CP932 double-byte character goes through an argument whole: no trail byte (0x40 and
// up) can be taken for a delimiter, whatever ASCII it resembles.
TEST(ScriptParser, EveryDoubleByteCharacterPassesThroughArguments) {
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    // Some bytes in this range are whole characters by themselves, such as the half-width katakana
    // 0xB1, and start no pair.
    if (!platform::IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      // 0x7F is no trail byte in CP932; the trail range leaves it out.
      if (trail == 0x7F) continue;
      const std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
      // The delimiters ";", "<" and ">" are 0x3B, 0x3C and 0x3E, all below the lowest trail byte.
      // The doubled character also puts a lead byte straight after a trail byte, which would show
      // a parser that had lost step.
      ScriptCommand got = ScriptParser::ParseLine("<" + ch + ">" + ch + ";" + ch + ch + ";");
      ASSERT_EQ(got.command, ch) << std::hex << lead << " " << trail;
      ASSERT_EQ(got.firstArg, ch);
      ASSERT_EQ(got.secondArg, ch + ch);
    }
  }
}

TEST(ScriptParser, SkipToLabelStopsAfterTheLabelOrAtTheEnd) {
  const std::string script = "<A>\n<TALK>;x;\n<HERE>\n<AFTER>\n<HERE_TOO>";
  File f = FileWith(script);
  EXPECT_TRUE(SkipToLabel(f.get(), "HERE"));
  EXPECT_EQ(ScriptParser::ReadCommand(f.get()).command, "AFTER");
  // The search goes on from after <AFTER> and uses up the rest of the file, so the next read finds
  // the end.
  EXPECT_FALSE(SkipToLabel(f.get(), "HERE_TOO")) << "a last line without LF is not a line";
  EXPECT_FALSE(ScriptParser::ReadCommand(f.get()).valid);

  // The first file is at its end and the search only runs forward, so this check needs a fresh
  // one.
  File g = FileWith(script);
  EXPECT_FALSE(SkipToLabel(g.get(), "here")) << "labels match case and whole word";
  EXPECT_FALSE(ScriptParser::ReadCommand(g.get()).valid);
}

TEST(ScriptNumbers, ReadLenientlyAndNeverFail) {
  // Reading takes blanks, one sign and the digits right after it, then stops: "1.9" gives 1,
  // "0x10" gives 0, and "- 5" gives 0 because a blank follows the sign. Values too large for an
  // int end at its limits.
  const std::pair<const char*, int> integers[] = {
      {"100", 100},  {"  42", 42},     {"\t-3x", -3},          {"+7;", 7},           {"", 0},
      {"abc", 0},    {"- 5", 0},       {"1.9", 1},             {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
      {"0x10", 0},   {"\xE3\x81", 0},
  };
  for (auto [text, value] : integers) EXPECT_EQ(ReadScriptInteger(text), value) << text;

  // An exponent counts only if it has digits, so "1e+" is 1, while " -2.25e1x" is -2.25 × 10 =
  // -22.5. The words and the hexadecimal form, which strtod would accept, read as 0 here.
  const std::pair<const char*, double> decimals[] = {
      {"0.5", 0.5}, {"1.5", 1.5}, {" -2.25e1x", -22.5}, {"1e", 1.0},   {"1e+", 1.0}, {".5", 0.5},
      {"5.", 5.0},  {".", 0.0},   {"abc", 0.0},         {"+1E2", 100}, {"2", 2.0},   {"", 0.0},
      {"nan", 0.0}, {"inf", 0.0}, {"0x1p3", 0.0},       {"00000000000000000000000001.25", 1.25},
  };
  for (auto [text, value] : decimals) EXPECT_DOUBLE_EQ(ReadScriptDecimal(text), value) << text;
  EXPECT_NEAR(ReadScriptDecimal("1e-2"), 0.01, 1e-15);
  EXPECT_EQ(ReadScriptDecimal("1e99999"), HUGE_VAL);
  EXPECT_EQ(ReadScriptDecimal("1e-99999"), 0.0);
  // Doubles of this size lie about 1.8e13 apart, so the tolerance of 1e15 allows for rounding
  // gathered over the 30 digits, yet is under one part in 10^14.
  EXPECT_NEAR(ReadScriptDecimal("123456789012345678901234567890"), 1.2345678901234568e29, 1e15);
}

}  // namespace
