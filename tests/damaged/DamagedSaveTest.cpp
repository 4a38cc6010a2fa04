// save\sys of every length from 0 to 400 bytes, and a save folder the game cannot write.
// The record is read once, when the game starts, and written again only when a stage is
// cleared, which the flow never reaches: so every length is checked at the start, where its
// whole effect lies, and a few lengths around the record's size also go through the whole flow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/damaged/CaseFolder.h"
#include "tests/damaged/Expectations.h"
#include "tests/damaged/FlowRun.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr size_t kRecordSize = 312;

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh record on a desktop of `depth` bits: the weapons owned from the start, nothing
// else, and the desktop's depth for full screen.
std::vector<uint8_t> DefaultRecord(int depth) {
  std::vector<uint8_t> record(kRecordSize, 0);
  const uint8_t owned[9] = {1, 1, 0, 1, 1, 0, 1, 1, 0};
  std::copy(owned, owned + 9, record.begin());
  record[308] = static_cast<uint8_t>(depth);
  return record;
}

std::vector<uint8_t> SysBytes(size_t length) { return RandomBytes(length, "save/sys " + std::to_string(length)); }

TEST(DamagedSave, EveryLengthFrom0To400AtStart) {
  for (size_t length = 0; length <= 400; ++length) {
    SCOPED_TRACE("save/sys of " + std::to_string(length) + " bytes");
    GameHarness h;
    const std::vector<uint8_t> bytes = SysBytes(length);
    WriteAll(h.folder / "save" / "sys", bytes);
    h.MakeGame();
    EXPECT_TRUE(h.vp.messages.texts.empty());
    const std::vector<uint8_t> after = ReadAll(h.folder / "save" / "sys");
    if (length < kRecordSize) {
      // Unreadable as a record: rewritten whole, with what was read and defaults after it.
      std::vector<uint8_t> expected = DefaultRecord(h.vp.desktopDepth);
      std::copy(bytes.begin(), bytes.end(), expected.begin());
      EXPECT_EQ(after, expected);
      EXPECT_TRUE(h.Saw<platform::FileWritten>());
    } else {
      // Read as it is; nothing is written.
      EXPECT_EQ(after, bytes);
      EXPECT_FALSE(h.Saw<platform::FileWritten>());
    }
  }
}

TEST(DamagedSave, LengthsAroundTheRecordThroughTheWholeFlow) {
  if (CaseFolder::DataFiles().empty()) GTEST_SKIP() << "the game data has not been built";
  for (size_t length : {size_t{0}, size_t{1}, kRecordSize - 1, kRecordSize, kRecordSize + 1, size_t{400}}) {
    CaseFolder folder;
    folder.Write("save/sys", SysBytes(length));
    const FlowResult result = RunFlow(folder.path());
    std::printf("| save/sys | settings | %zu bytes | %s | %s |\n", length, result.Path().c_str(),
                result.messages.empty() ? "none" : result.messages.front().c_str());
    std::string why;
    EXPECT_TRUE(EndedAs(result, FlowEnd::kPlaysThrough, why)) << length << " bytes: " << why << "\n" << result.log;
    EXPECT_TRUE(result.messages.empty()) << length << " bytes";
    EXPECT_EQ(folder.Read("save/sys").size(), std::max(length, kRecordSize));
  }
}

// Running as root, folder permissions stop nothing; a regular file where the save folder
// should be makes save\sys impossible to create for anyone.
TEST(DamagedSave, SaveFolderThatCannotBeWritten) {
  if (CaseFolder::DataFiles().empty()) GTEST_SKIP() << "the game data has not been built";
  CaseFolder folder;
  std::filesystem::remove(folder.path() / "save");
  folder.Write("save", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'l', 'd', 'e', 'r'});
  const FlowResult result = RunFlow(folder.path());
  std::printf("| save (a file, not a folder) | settings | unwritable | %s | %s |\n", result.Path().c_str(),
              result.messages.empty() ? "none" : result.messages.front().c_str());
  std::string why;
  EXPECT_TRUE(EndedAs(result, FlowEnd::kPlaysThrough, why)) << why << "\n" << result.log;
  EXPECT_EQ(result.messages, std::vector<std::string>{kSystemFileMessage});  // once, at start
}

}  // namespace
