/*
 * Loads each story script as stored in the game folder and as its UTF-8 source, cuts the
 * unscrambled text into lines and runs the game's parser over them. The fixture repeats this
 * before each test, and the tests then only read `scripts`. Checks that need one command at a time
 * go through ForEachCommand, which adds the script and line to a failure; the others walk the
 * scripts themselves, since they compare whole texts or look at neighbouring lines. Text widths
 * are counted in half-width columns, by the same helpers for names, choices and pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/formats/ByteScramble.h"
#include "game/story/ScriptParser.h"
#include "platform/text/TextEncoding.h"

// Checks the six story scripts as the build leaves them in the game folder: encoding and
// scrambling, the commands and jumps they use, the pictures and sounds they name, and that
// every page of dialogue fits the message window.
namespace {

constexpr int kStoryCount = 6;

// One script line as the game's own parser reads it.
struct ScriptLine {
  std::string command, first, second;
};

ScriptLine SplitLine(std::string_view line) {
  const ScriptCommand c = ScriptParser::ParseLine(line);
  return {c.command, c.firstArg, c.secondArg};
}

// CP932 text measured in half-width columns: a double-byte character takes two.
struct Cp932Char {
  std::string_view bytes;
  int columns;
};

// The pieces are views into `text`, which must outlive the result. A lead byte at the very end has
// no partner and counts as a single column.
std::vector<Cp932Char> Characters(std::string_view text) {
  std::vector<Cp932Char> out;
  for (size_t i = 0; i < text.size();) {
    size_t n = platform::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    out.push_back({text.substr(i, n), static_cast<int>(n)});
    i += n;
  }
  return out;
}

int Columns(std::string_view text) {
  int columns = 0;
  for (const Cp932Char& c : Characters(text)) columns += c.columns;
  return columns;
}

// Lines the text takes when wrapped into `width` columns: a line may break after a space and
// between two double-byte characters, nowhere else; a word wider than a line is cut.
int WrappedLines(std::string_view text, int width) {
  std::vector<int> units;  // widths of the pieces that cannot be broken
  const Cp932Char* previous = nullptr;
  // Kept in a named vector and walked by reference because `previous` holds the address of an
  // element from one pass to the next.
  std::vector<Cp932Char> chars = Characters(text);
  for (const Cp932Char& c : chars) {
    // A space stays at the end of the piece before it and its column counts: "AB CD" gives pieces
    // of 3 and 2. A single-byte character next to a double-byte one sticks to it.
    bool breakBefore = previous == nullptr || previous->bytes == " " || (previous->columns == 2 && c.columns == 2);
    if (breakBefore) units.push_back(0);
    units.back() += c.columns;
    previous = &c;
  }
  int lines = 0;
  int used = width;  // forces a first line
  for (int unit : units) {
    if (used + unit <= width) {
      used += unit;
      continue;
    }
    // Rounds up for a piece wider than a line: 100 columns at width 48 take 3 lines and leave 4
    // columns used on the last. An exact multiple such as 96 leaves its last line full, not empty,
    // so the next piece starts a new line.
    lines += (unit + width - 1) / width;
    used = unit % width == 0 ? width : unit % width;
  }
  return lines;
}

const std::set<std::string> kCommandWords = {"TITLE",     "BACK",      "BACK_CLEAR", "CHARA",  "CHARA_CLEAR",
                                             "MINI_CHARA", "MINI_CHARA_CLEAR", "SLEEP", "BLACK_OUT", "TALK",
                                             "BRANCH",    "GOTO",      "MUSIC",      "MUSIC_STOP", "SE", "SE_STOP"};

// The message window: text 438 px wide at 18 px a full-width character, name box 95 px at 16 px.
constexpr int kTextColumns = 48;
constexpr int kTextLines = 4;
// Five 16 px characters take 80 px and a sixth would need 96, one more than the box has. In the
// same way 438 px hold 24 characters of 18 px, hence 48 text columns.
constexpr int kNameColumns = 10;
// Only the first three choice rectangles have room, and each has room for one line.
constexpr int kMaxChoices = 3;

// Fails only when the file can't be opened; an empty file succeeds with empty data. Binary mode
// keeps line ends and scrambled bytes as they are stored.
bool ReadWhole(const std::filesystem::path& path, std::string& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The whole text must be a number, so "2x" fails. Empty text is refused first, because strtod
// would stop at its terminator and it would pass as 0. Use `value` only after a true result, since
// a failed parse may have changed it.
bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0';
}

// `lines` and `parsed` run in step: the same index in both is the same script line, and failure
// messages show that index plus one.
struct Script {
  int number = 0;
  std::string stored;  // the bytes in the game folder
  std::string plain;   // CP932 as the parser sees it
  std::string source;  // UTF-8 from assets/text
  std::vector<std::string> lines;
  std::vector<ScriptLine> parsed;
};

class StoryScripts : public testing::Test {
 protected:
  void SetUp() override {
    // Scripts are added in number order, so scripts[0] is story 1. One missing built script skips
    // every test here, while a missing source file is a failure.
    for (int n = 1; n <= kStoryCount; ++n) {
      Script s;
      s.number = n;
      std::string name = "story" + std::to_string(n) + ".txt";
      if (!ReadWhole(std::filesystem::path(KESTRAN_GAME_DIR) / "text" / name, s.stored))
        GTEST_SKIP() << "text/" << name << " is not built yet (build the kestran_scripts target)";
      ASSERT_TRUE(ReadWhole(std::filesystem::path(KESTRAN_SOURCE_DIR) / "assets" / "text" / name, s.source));
      s.plain = s.stored;
      // Works in place on the copy, so `stored` keeps the bytes from the folder for the later
      // comparison.
      if (n == 1) bytescramble::Unscramble(reinterpret_cast<uint8_t*>(s.plain.data()), s.plain.size());
      // Searching for the single byte LF can't split a character, because the second byte of a
      // CP932 pair is never below 0x40.
      for (size_t start = 0; start < s.plain.size();) {
        size_t end = s.plain.find('\n', start);
        if (end == std::string::npos) break;  // the game never reads an unterminated last line
        s.lines.push_back(s.plain.substr(start, end - start));
        s.parsed.push_back(SplitLine(s.lines.back()));
        start = end + 1;
      }
      scripts.push_back(std::move(s));
    }
  }

  // Every command of every script, with where it stands, for the table-driven checks below.
  template <typename Check>
  void ForEachCommand(Check check) {
    for (const Script& s : scripts)
      for (size_t i = 0; i < s.parsed.size(); ++i) {
        SCOPED_TRACE("story" + std::to_string(s.number) + ".txt line " + std::to_string(i + 1) + ": " +
                     platform::Cp932ToUtf8(s.lines[i]));
        check(s.parsed[i]);
      }
  }

  std::vector<Script> scripts;
};

TEST_F(StoryScripts, ReadBackThroughCp932ExactlyAsWritten) {
  for (const Script& s : scripts) {
    SCOPED_TRACE("story" + std::to_string(s.number));
    std::string expected;
    ASSERT_TRUE(platform::Utf8ToCp932Strict(s.source, expected));
    EXPECT_EQ(s.plain, expected);
    if (s.number == 1) EXPECT_NE(s.stored, s.plain) << "story 1 is stored scrambled";
    else EXPECT_EQ(s.stored, s.plain) << "stories 2 to 6 are stored plain";
    std::string decoded = platform::Cp932ToUtf8(s.plain);
    // These three bytes are U+FFFD in UTF-8, the character that stands in for undecodable input.
    EXPECT_EQ(decoded.find("\xEF\xBF\xBD"), std::string::npos) << "not valid CP932";
    EXPECT_EQ(decoded, s.source);
    // Must stop the test here, since back() on an empty string is undefined.
    ASSERT_FALSE(s.plain.empty());
    EXPECT_EQ(s.plain.back(), '\n') << "a last line without LF is never read";
  }
}

TEST_F(StoryScripts, OpenWithTheirTitleCardAndStoryOneUsesEveryCommand) {
  for (const Script& s : scripts) {
    SCOPED_TRACE("story" + std::to_string(s.number));
    // Lines before the first command word, such as blank ones, are passed over.
    auto first = std::find_if(s.parsed.begin(), s.parsed.end(),
                              [](const ScriptLine& l) { return kCommandWords.count(l.command) != 0; });
    ASSERT_NE(first, s.parsed.end());
    EXPECT_EQ(first->command, "TITLE");
    EXPECT_EQ(first->second, "pict\\title_card" + std::to_string(s.number) + ".png");
  }
  std::set<std::string> used;
  bool calmMusic = false;
  for (const ScriptLine& l : scripts[0].parsed) {
    used.insert(l.command);
    calmMusic |= l.command == "MUSIC" && l.first == "2";
  }
  for (const std::string& word : kCommandWords) EXPECT_TRUE(used.count(word)) << word << " is unused in story 1";
  EXPECT_TRUE(calmMusic) << "story 1 plays the story music, slot 2";
}

TEST_F(StoryScripts, JumpsLandOnLabelsFurtherDownAndNothingElseIsUnknown) {
  for (const Script& s : scripts) {
    SCOPED_TRACE("story" + std::to_string(s.number));
    std::set<size_t> choiceLines;
    std::set<std::string> targets;
    // Searches from `from` to the end only, so a label above the jump doesn't count. Starting past
    // the last line simply finds nothing.
    auto labelAfter = [&](size_t from, const std::string& label) {
      for (size_t j = from; j < s.parsed.size(); ++j)
        if (s.parsed[j].command == label) return true;
      return false;
    };
    for (size_t i = 0; i < s.parsed.size(); ++i) {
      const ScriptLine& l = s.parsed[i];
      SCOPED_TRACE("line " + std::to_string(i + 1));
      if (l.command == "GOTO") {
        EXPECT_TRUE(labelAfter(i + 1, l.first)) << "GOTO " << l.first;
        targets.insert(l.first);
      } else if (l.command == "BRANCH") {
        // Text that isn't a number gives 0 and fails the lower bound. The asserts that follow also
        // keep the choice lines inside the script before they are indexed.
        int count = std::atoi(l.first.c_str());
        ASSERT_GE(count, 2) << "a choice needs alternatives";
        ASSERT_LE(count, kMaxChoices);
        ASSERT_LE(i + count, s.parsed.size() - 1);
        // For a BRANCH at index 10 with 3 choices, the choices are 11 to 13 and their labels are
        // looked for from 14 on.
        for (int k = 1; k <= count; ++k) {
          const ScriptLine& choice = s.parsed[i + k];
          choiceLines.insert(i + k);
          EXPECT_FALSE(choice.second.empty()) << "choice " << k << " has no label";
          EXPECT_TRUE(labelAfter(i + count + 1, choice.second)) << "choice label " << choice.second;
          EXPECT_FALSE(choice.first.empty());
          EXPECT_LE(Columns(choice.first), kTextColumns) << "a choice has room for one line";
          targets.insert(choice.second);
        }
      }
    }
    for (const std::string& label : targets) EXPECT_FALSE(kCommandWords.count(label)) << label;
    // A misspelt command word is skipped by the game without a trace; catch it here.
    for (size_t i = 0; i < s.parsed.size(); ++i) {
      const std::string& word = s.parsed[i].command;
      bool known = word.empty() || kCommandWords.count(word) || targets.count(word) || choiceLines.count(i);
      EXPECT_TRUE(known) << "line " << i + 1 << ": unknown word " << word;
    }
  }
}

TEST_F(StoryScripts, TalkPagesFitTheMessageWindow) {
  ForEachCommand([](const ScriptLine& l) {
    if (l.command != "TALK") return;
    EXPECT_LE(Columns(l.first), kNameColumns) << "name box holds five full-width characters";
    EXPECT_FALSE(l.second.empty()) << "a page without text (argument not ended by ';'?)";
    // Full-width text alone fits up to 96 characters, 24 on each of 4 lines. Empty text would pass
    // with 0 lines, which is why it has its own check.
    EXPECT_LE(WrappedLines(l.second, kTextColumns), kTextLines);
  });
}

TEST_F(StoryScripts, NameOnlyPicturesAndSoundsTheGameHas) {
  std::set<std::string> backs, titleCards;
  for (int n = 1; n <= 6; ++n) {
    backs.insert("pict\\back" + std::to_string(n) + ".png");
    titleCards.insert("pict\\title_card" + std::to_string(n) + ".png");
  }
  const std::set<std::string> portraits = {"pict\\chara_shou.png", "pict\\chara_rin.png", "pict\\chara_kanzaki.png",
                                           "pict\\chara_oyaji.png"};
  const std::set<std::string> minis = {"pict\\shou_futuu_mini.png", "pict\\rin_mini.png", "pict\\kanzaki_mini.png",
                                       "pict\\oyaji_futuu_mini.png"};
  // Commands without a branch here, such as TALK or GOTO, pass through unchecked. The range tests
  // rely on && to look at `number` only after it has parsed.
  ForEachCommand([&](const ScriptLine& l) {
    double number = 0;
    if (l.command == "TITLE") {
      EXPECT_EQ(l.first, "pict\\title_back.png");
      EXPECT_TRUE(titleCards.count(l.second)) << l.second;
    } else if (l.command == "BACK") {
      EXPECT_TRUE(backs.count(l.first)) << l.first;
    } else if (l.command == "CHARA") {
      EXPECT_TRUE(portraits.count(l.first)) << l.first;
    } else if (l.command == "MINI_CHARA") {
      EXPECT_TRUE(minis.count(l.first)) << l.first;
    } else if (l.command == "SLEEP") {
      EXPECT_TRUE(ParseNumber(l.first, number) && number > 0) << "seconds: '" << l.first << "'";
    } else if (l.command == "MUSIC" || l.command == "MUSIC_STOP") {
      EXPECT_TRUE(ParseNumber(l.first, number) && number >= 0 && number <= 3) << "music slot " << l.first;
    } else if (l.command == "SE" || l.command == "SE_STOP") {
      EXPECT_TRUE(ParseNumber(l.first, number) && number >= 100 && number <= 109) << "effect slot " << l.first;
    }
  });
}

}  // namespace
