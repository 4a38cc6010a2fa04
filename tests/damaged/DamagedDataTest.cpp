// Every data file of the game folder in turn, missing, cut to half its length or replaced
// by random bytes of the same length, under the whole flow: loading, logo, title, story 1
// and ten seconds of stage 1. Nothing may crash or hang; the message boxes and the place
// where the game ends are the ones the rules for that file give. Each case prints a row of
// the results table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "game/formats/ByteScramble.h"
#include "tests/damaged/CaseFolder.h"
#include "tests/damaged/Expectations.h"
#include "tests/damaged/FlowRun.h"

namespace {

// The flow with nothing damaged, played once per test program.
const FlowResult& IntactRun() {
  static const FlowResult result = [] {
    CaseFolder folder;
    return RunFlow(folder.path(), FlowOptions{}, /*watchOpens=*/true);
  }();
  return result;
}

std::string Joined(std::vector<std::string> texts) {
  std::string out;
  std::map<std::string, int> counts;
  for (const auto& t : texts) ++counts[t];
  for (const auto& [text, n] : counts) out += (out.empty() ? "" : "; ") + (n > 1 ? std::to_string(n) + "× " : "") + text;
  return out.empty() ? "none" : out;
}

void PrintRow(const std::string& file, const std::string& role, Damage damage, const FlowResult& r) {
  std::printf("| %s | %s | %s | %s | %s |\n", file.c_str(), role.c_str(), DamageName(damage), r.Path().c_str(),
              Joined(r.messages).c_str());
  std::fflush(stdout);
}

void Check(const std::string& label, const Expected& expected, const FlowResult& r) {
  std::string why;
  EXPECT_TRUE(EndedAs(r, expected.end, why))
      << label << ": expected '" << FlowEndName(expected.end) << "', got " << why << "\n" << r.log;
  std::vector<std::string> messages = r.messages;
  std::sort(messages.begin(), messages.end());
  EXPECT_EQ(messages, expected.messages) << label;
}

// Story 1 stored as random bytes: the story has nothing to do only if no line of what the
// game unscrambles holds a command word where the parser would take one.
bool HoldsACommandWord(std::vector<uint8_t> bytes) {
  bytescramble::Unscramble(bytes.data(), bytes.size());
  const std::string text(bytes.begin(), bytes.end());
  for (const char* word : {"TITLE", "BACK", "BACK_CLEAR", "CHARA", "CHARA_CLEAR", "MINI_CHARA", "MINI_CHARA_CLEAR",
                           "SLEEP", "BLACK_OUT", "TALK", "BRANCH", "GOTO", "MUSIC", "MUSIC_STOP", "SE", "SE_STOP"}) {
    const std::string w = std::string(word) + ">";
    for (size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1))
      if (at == 0 || std::string("<;>\n").find(text[at - 1]) != std::string::npos) return true;
  }
  return false;
}

// Groups of files, one CTest test per group and damage so that they spread over the cores.
struct Group {
  const char* name;
  std::function<bool(Role)> holds;
};
const Group kGroups[] = {
    {"Sounds", [](Role r) { return r == Role::kMusic || r == Role::kEffect; }},
    {"LogoAndTitle",
     [](Role r) {
       return r == Role::kLoadingPicture || r == Role::kLogoPicture || r == Role::kTitlePicture ||
              r == Role::kTitleHighlight;
     }},
    {"Story", [](Role r) { return r == Role::kStoryFrame || r == Role::kStoryScript || r == Role::kStoryPicture; }},
    {"StagePictures", [](Role r) { return r == Role::kStagePicture; }},
};

class DamagedFile : public testing::TestWithParam<std::tuple<int, Damage>> {};

TEST_P(DamagedFile, EachFileOfTheGroup) {
  const auto& [groupIndex, damage] = GetParam();
  const Group& group = kGroups[groupIndex];
  const auto files = CaseFolder::DataFiles();
  if (files.empty()) GTEST_SKIP() << "the game data has not been built";
  std::map<int, int> intactPlays;
  if (std::string(group.name) == "Sounds") intactPlays = IntactRun().plays;

  int cases = 0;
  for (const auto& file : files) {
    const FileRole role = RoleOf(file);
    if (!group.holds(role.role)) continue;
    ++cases;
    CaseFolder folder;
    folder.Apply(file, damage);
    if (role.role == Role::kStoryScript && damage == Damage::kRandom) {
      ASSERT_FALSE(HoldsACommandWord(folder.Read(file))) << "pick other random bytes for " << file;
    }
    const FlowResult result = RunFlow(folder.path());
    PrintRow(file, RoleName(role.role), damage, result);
    Check(file + " " + DamageName(damage), ExpectedFor(file, damage, intactPlays), result);
  }
  EXPECT_GT(cases, 0);
}

std::string CaseName(const testing::TestParamInfo<DamagedFile::ParamType>& info) {
  return std::string(kGroups[std::get<0>(info.param)].name) + "_" + DamageName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedFile,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kGroups))),
                                          testing::Values(Damage::kMissing, Damage::kHalf, Damage::kRandom)),
                         CaseName);

// The files the flow never opens, all damaged at once: nothing changes.
class DamagedUnreadFiles : public testing::TestWithParam<Damage> {};

TEST_P(DamagedUnreadFiles, LeaveTheFlowAsItIs) {
  const Damage damage = GetParam();
  const auto files = CaseFolder::DataFiles();
  if (files.empty()) GTEST_SKIP() << "the game data has not been built";
  CaseFolder folder;
  std::string list;
  for (const auto& file : files) {
    if (RoleOf(file).role != Role::kNotRead) continue;
    folder.Apply(file, damage);
    list += (list.empty() ? "" : ", ") + file;
  }
  ASSERT_FALSE(list.empty());
  const FlowResult result = RunFlow(folder.path());
  PrintRow("(every file not read: " + list + ")", RoleName(Role::kNotRead), damage, result);
  Check("unread files " + std::string(DamageName(damage)), ExpectedFor("", damage, {}), result);
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedUnreadFiles,
                         testing::Values(Damage::kMissing, Damage::kHalf, Damage::kRandom),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(DamageName(info.param)); });

// The undamaged flow plays through in silence and opens exactly the files the table says it
// reads, which is what lets the files it never opens be damaged all at once.
TEST(DamagedData, IntactFlowReadsExactlyTheListedFiles) {
  const auto files = CaseFolder::DataFiles();
  if (files.empty()) GTEST_SKIP() << "the game data has not been built";
  const FlowResult& intact = IntactRun();
  PrintRow("(nothing damaged)", "-", Damage::kMissing, intact);
  Check("intact", Expected{}, intact);

  std::set<std::string> listed, data(files.begin(), files.end()), opened;
  for (const auto& [file, role] : FlowFiles()) listed.insert(file);
  for (const auto& file : intact.filesOpened)
    if (data.count(file)) opened.insert(file);
  for (const auto& file : listed) EXPECT_TRUE(data.count(file)) << file << " is listed but not in the game folder";
  EXPECT_EQ(opened, listed);
  // The sounds the player's input is meant to reach, so that their damage shows.
  for (int slot : {0, 1, 2, 100, 101, 102, 103, 104, 105, 106, 107, 109})
    EXPECT_GT(intact.plays.count(slot) ? intact.plays.at(slot) : 0, 0) << "slot " << slot << " never played\n" << intact.log;
}

}  // namespace
