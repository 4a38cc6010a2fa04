// save/sys: first run, later runs, short and unwritable files (saves cut off midway: InterruptedSaveTest).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/resources/Resources.h"
#include "game/shell/ShellResources.h"
#include "tests/support/GameHarness.h"

namespace {

// A file that cannot be opened comes back as an empty vector, not as an error.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The parent folder must exist already, as a stream does not make folders. An empty vector leaves
// a file of zero bytes.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The depth is stored low byte first in the last four of the file's 312 bytes, so 24, 0, 0, 0
// reads as 24. The vector must hold at least 312 bytes.
int32_t DepthInFile(const std::vector<uint8_t>& b) {
  return static_cast<int32_t>(b[308] | b[309] << 8 | b[310] << 16 | b[311] << 24);
}

const char kCannotCreate[] =
    "システムファイルの作成に失敗しました。実行ファイル以下のディレクトリが書込み禁止になっていないかどうか確認してください。";

}  // namespace

TEST(SettingsFile, FirstRunCreatesTheDefaultsWithTheDesktopDepth) {
  for (int desktop : {16, 32}) {
    GameHarness h;
    h.vp.desktopDepth = desktop;
    h.MakeGame();
    const auto bytes = ReadFile(h.folder / "save/sys");
    ASSERT_EQ(bytes.size(), 312u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9),
              (std::vector<uint8_t>{1, 1, 0, 1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(DepthInFile(bytes), desktop);
    EXPECT_TRUE(h.vp.messages.texts.empty());
  }
}

TEST(SettingsFile, LaterRunKeepsTheFilesDepth) {
  GameHarness h;
  std::vector<uint8_t> file(312, 0);
  file[0] = 1;
  // Low bytes of the points (304) and the depth (308); the zeros above them make the values 77 and
  // 32. The desktop's 16 differs, so the test shows which depth wins.
  file[304] = 77;
  file[308] = 32;
  WriteFile(h.folder / "save/sys", file);
  h.vp.desktopDepth = 16;
  Game& game = h.MakeGame();
  EXPECT_EQ(game.settings.colourDepth, 32);
  EXPECT_EQ(game.settings.points, 77);
  EXPECT_EQ(ReadFile(h.folder / "save/sys"), file);
}

TEST(SettingsFile, ShortFileKeepsWhatWasReadAndIsRewrittenWhole) {
  GameHarness h;
  WriteFile(h.folder / "save/sys", std::vector<uint8_t>(20, 1));
  h.vp.desktopDepth = 24;
  Game& game = h.MakeGame();
  EXPECT_EQ(game.settings.weaponOwned[2], 1);  // read from the file
  EXPECT_EQ(game.settings.colourDepth, 24);    // not in the file: the desktop's
  const auto bytes = ReadFile(h.folder / "save/sys");
  ASSERT_EQ(bytes.size(), 312u);
  // Byte 19 is the last one the short file held, byte 20 the first that had to be filled in.
  EXPECT_EQ(bytes[19], 1);
  EXPECT_EQ(bytes[20], 0);
  EXPECT_EQ(DepthInFile(bytes), 24);
}

// "save" is a regular file, so nothing can be written below it, not even by root (who
// ignores the permissions of a read-only folder).
TEST(SettingsFile, UnwritableSaveFolderIsReportedOnceThenSavesFailSilently) {
  GameHarness h;
  // The folder has to go first, since a file cannot be created under a name a folder holds.
  std::filesystem::remove_all(h.folder / "save");
  WriteFile(h.folder / "save", {});
  Game& game = h.MakeGame();
  ASSERT_EQ(h.vp.messages.texts, std::vector<std::string>{kCannotCreate});
  EXPECT_EQ(game.settings.colourDepth, 32);
  // False reports the failed write; the new depth is taken over regardless, and the message count
  // stays at the one from startup.
  EXPECT_FALSE(game.SetColourDepth(16));
  EXPECT_EQ(game.settings.colourDepth, 16);  // used for this run all the same
  EXPECT_EQ(h.vp.messages.texts.size(), 1u);
}

TEST(SettingsFile, DisplayDialogWritesTheDepthOnTheClick) {
  struct Case {
    int depthBefore;
    std::vector<int> checkedAtOpen;
  };
  const Case cases[] = {{16, {kRadio16Bit}}, {24, {kRadio24Bit}}, {32, {kRadio32Bit}}, {8, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depthBefore);
    GameHarness h;
    h.vp.desktopDepth = c.depthBefore;
    // This first run writes depthBefore to the file, so finding 32 later proves a write by the
    // dialog, except in the round that starts at 32.
    Game& game = h.MakeGame();
    // The user picks 32 bits, then cancels: only the click can have written the file.
    h.vp.window.dialogClicks = {kRadio32Bit, platform::ui::kDialogCancel};
    // The dialog runs to its end inside this call, so its clicks must be queued beforehand.
    game.HandleWindowMessage(platform::Message{platform::kMsgCommand, kCmdDisplaySettings, 0, 0, 0, 0});
    ASSERT_EQ(h.vp.window.dialogs.size(), 1u);
    EXPECT_EQ(h.vp.window.dialogs[0].caption, "ディスプレイ設定");
    EXPECT_EQ(h.vp.window.dialogs[0].checkedAtOpen, c.checkedAtOpen);
    EXPECT_EQ(h.vp.window.dialogs[0].result, platform::ui::kDialogCancel);
    EXPECT_EQ(DepthInFile(ReadFile(h.folder / "save/sys")), 32);
    EXPECT_EQ(game.settings.colourDepth, 32);
  }
}
