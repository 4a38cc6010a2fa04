/*
 * Runs the game's loading scene on generated sound files and a generated bar picture, then checks
 * which bank slots were filled, what the progress bar showed and which messages came up. The
 * fixture writes its files before a test calls MakeGame, and a callback on presented frames
 * records the bar while the scene runs. Single tests then take away a file, quit early or keep the
 * audio device from opening. The last test uses the built game data and SDL_mixer instead.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlAudio.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/support/GameHarness.h"

namespace {

const char* const kMusic[] = {"stage1", "op", "message01", "boss1"};

// The loading scene in a game folder holding small music and effect files of our own and
// the bar cell picture; every presented frame's filled cells are counted.
class LoadingSceneTest : public ::testing::Test {
 protected:
  LoadingSceneTest() {
    const auto music = soundtest::Scrambled(soundtest::SineOgg({.seconds = 0.1}));
    for (const char* name : kMusic) soundtest::WriteFile(harness.folder / "music" / (std::string(name) + ".ogg"), music);
    const auto effect = soundtest::SineWave(1, 22050, 0.05);
    for (int n = 1; n <= 10; ++n)
      soundtest::WriteFile(harness.folder / "music" / ("effect" + std::to_string(n) + ".wav"), effect);

    Picture cell;
    cell.Create(28, 22, 24);
    FillPicture(cell, 0x0000FF00);
    UnscramblePicture(cell);  // stored scrambled, like every picture of the game
    std::filesystem::create_directories(harness.folder / "pict");
    platform::SavePng((harness.folder / "pict" / "progressbar_parts.png").string(), cell);

    harness.vp.window.onPresent = [this](const Picture& frame) { cellsShown.push_back(FilledCells(frame)); };
  }
  // LoadingScene points this global at the game's bank, and the game goes with the harness.
  // Clearing it here, before the members are destroyed, keeps a dangling pointer out of the next
  // test.
  ~LoadingSceneTest() override { soundBankRef = nullptr; }

  static int FilledCells(const Picture& frame) {
    int filled = 0;
    // Samples one pixel per cell, 30 apart from x 185 to 455. Anything but black counts as filled,
    // so the cell picture must not be black there.
    for (int i = 0; i < 10; ++i) filled += (frame.At(185 + 30 * i, 240) & 0x00FFFFFF) != 0;
    return filled;
  }
  std::vector<int> LoadedSlots() {
    std::vector<int> slots;
    for (int slot = 0; slot < SoundBank::kSlotCount; ++slot)
      if (harness.game().soundBank.HasSound(slot)) slots.push_back(slot);
    return slots;
  }

  GameHarness harness;
  std::vector<int> cellsShown;
};

// Kept in ascending order, because LoadedSlots collects slots that way and the two are compared
// directly.
const std::vector<int> kAllSlots = {0, 1, 2, 3, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109};

}  // namespace

TEST_F(LoadingSceneTest, FillsEverySlotBehindTheProgressBar) {
  Game& game = harness.MakeGame();
  EXPECT_TRUE(game.LoadingScene());
  // The counts are quarters of the ten cells, rounded down: 2.5 shows as 2 and 7.5 as 7.
  EXPECT_EQ(cellsShown, (std::vector<int>{0, 2, 5, 7, 10}));
  EXPECT_EQ(LoadedSlots(), kAllSlots);
  EXPECT_EQ(soundBankRef, &game.soundBank);
  EXPECT_TRUE(harness.vp.messages.texts.empty());
}

TEST_F(LoadingSceneTest, MissingMusicIsNamedOnceAndItsSlotStaysEmpty) {
  std::filesystem::remove(harness.folder / "music" / "op.ogg");
  Game& game = harness.MakeGame();
  EXPECT_TRUE(game.LoadingScene());
  // A file that fails to load still moves the bar on, so the frames match those of a full load.
  EXPECT_EQ(cellsShown, (std::vector<int>{0, 2, 5, 7, 10}));
  EXPECT_EQ(harness.vp.messages.texts, std::vector<std::string>{"music\\op.oggの読み込みに失敗しました。"});
  EXPECT_EQ(LoadedSlots().size(), kAllSlots.size() - 1);

  EXPECT_FALSE(game.soundBank.Play(1, true, true));  // the title's music
  EXPECT_EQ(harness.vp.messages.texts.back(), "セグメントに音楽データが読み込まれていません。");
}

// The scene stops at once and returns: the game unwinds through its teardown (see
// QuitThroughTeardownTest), which finds the bank still open and closes it.
TEST_F(LoadingSceneTest, QuittingWhileLoadingStopsAtOnceAndReturns) {
  Game& game = harness.MakeGame();
  harness.vp.joystick.attached = false;  // no stick reports ahead of the quit
  harness.vp.queue.QuitAt(0);
  // True tells that the bank started, not that loading finished, so a caller has to look at
  // quitting as well.
  EXPECT_TRUE(game.LoadingScene()) << "the bank started";
  EXPECT_TRUE(game.quitting);
  EXPECT_TRUE(harness.vp.audio.open());
  EXPECT_EQ(cellsShown, std::vector<int>{0});
  EXPECT_EQ(LoadedSlots(), std::vector<int>{0}) << "nothing loads after the first piece";
}

TEST_F(LoadingSceneTest, ABankThatCannotStartLoadsNothing) {
  harness.vp.audio.failOpen = true;
  Game& game = harness.MakeGame();
  EXPECT_FALSE(game.LoadingScene());
  EXPECT_EQ(harness.vp.messages.texts, std::vector<std::string>{"DirectX Musicの初期化に失敗しました。"});
  EXPECT_TRUE(cellsShown.empty());
  EXPECT_EQ(soundBankRef, nullptr);
}

TEST(LoadingSceneWithBuiltData, TheGamesOwnMusicAndEffectsAllLoad) {
  if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "the game folder has not been built";
  // Through SDL_mixer, which the game plays its sound with.
  soundtest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  // Declared before the harness, which is handed a plain pointer to it, so that the device is
  // destroyed after the harness.
  const auto mixer = platform::MakeSdlAudioDevice();
  GameHarness harness;
  harness.vp.audio.PlayThrough(mixer.get());
  ASSERT_TRUE(harness.UseBuiltData());
  if (!std::filesystem::exists(harness.folder / "music" / "op.ogg")) GTEST_SKIP() << "no music built";
  Game& game = harness.MakeGame();
  EXPECT_TRUE(game.LoadingScene());
  EXPECT_TRUE(harness.vp.messages.texts.empty());
  for (int slot : kAllSlots) EXPECT_TRUE(game.soundBank.HasSound(slot)) << slot;
  EXPECT_TRUE(game.soundBank.Play(1, true, true));
  // There is no fixture destructor to clear the global in this plain test.
  soundBankRef = nullptr;
}
