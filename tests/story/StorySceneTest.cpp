#include <gtest/gtest.h>

#include <functional>

#include "platform/system/Random.h"
#include "tests/story/StoryFixture.h"

using namespace fixtures;
using F = StoryFixture;
using Q = platform::VirtualQueue;

namespace {

// Scripts that hold no command the scene runs: the story goes straight on to the stage,
// without drawing anything.
TEST(StoryScene, ScriptsWithoutCommandsGoStraightToTheStage) {
  std::string noise;
  for (int i = 0; i < 65536; ++i) noise.push_back(static_cast<char>(platform::Rand() & 0xFF));
  noise += "\n<LONG>;" + std::string(1 << 20, '\x83') + ";\n";  // a 1 MB line of lead bytes

  const struct {
    const char* name;
    std::string script;
    int stage;
  } cases[] = {
      {"Empty", "", 2},
      {"OnlyNonCommands", "\n\r\n; comment\n<talk>;x;\n<SE_STOPX>1;\n<LABEL>\n<BACK >pict\\red.png;\n", 2},
      {"FinalLineWithoutLf", "<BACK>pict\\red.png;", 2},
      {"MissingLabel", "<GOTO>NOWHERE;\n<BACK>pict\\red.png;\n<TALK>;x;\n", 2},
      {"LabelAboveIsNotFound", "<UP>\n<GOTO>UP;\n<BACK>pict\\red.png;\n", 2},
      {"BranchToMissingLabel", "<BRANCH>1;\n<C>go;NOWHERE;\n<BACK>pict\\red.png;\n", 2},
      {"RandomBytes", noise, 2},
      {"StageWithoutStory0", "<BACK>pict\\red.png;\n", 0},
      {"StageWithoutStory7", "<BACK>pict\\red.png;\n", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool needsEnter = std::string(c.name) == "BranchToMissingLabel";
    StoryFixture s(c.script, c.stage >= 1 && c.stage <= 6 ? c.stage : 2);
    s.game->stage = static_cast<uint8_t>(c.stage);
    if (needsEnter) {
      s.h.vp.queue.KeyDownAt(100, platform::kKeyReturn);
    }
    EXPECT_TRUE(s.Play());
    EXPECT_EQ(s.game->scene, kSceneStage);
    EXPECT_EQ(s.game->stage, c.stage) << "the stage number is not changed";
    EXPECT_FALSE(s.EverShown(F::kBackgroundPoint, kRed)) << "nothing after the end was run";
    if (!needsEnter) {
      EXPECT_TRUE(s.frames.empty());
    }
  }
}

TEST(StoryScene, WhatCannotBeLoadedEndsTheGame) {
  const struct {
    const char* name;
    std::string script;
    std::function<void(F&)> setUp;
  } cases[] = {
      {"NoMessageWindow", "<SLEEP>0;\n", [](F& s) { std::filesystem::remove(s.h.folder / "pict/message.png"); }},
      {"NoScript", "", [](F& s) { std::filesystem::remove(s.h.folder / "text/story2.txt"); }},
      {"NoStory1", "", [](F& s) { s.game->stage = 1; }},
      {"Back", "<BACK>pict\\none.png;\n<BACK>pict\\red.png;\n", nullptr},
      {"Chara", "<CHARA>pict\\none.png;\n", nullptr},
      {"MiniChara", "<MINI_CHARA>pict\\none.png;\n", nullptr},
      {"TitleFirst", "<TITLE>pict\\none.png;pict\\card.png;\n", nullptr},
      {"TitleSecond", "<TITLE>pict\\red.png;pict\\none.png;\n", nullptr},
      {"TitleSecondMissingArgument", "<TITLE>pict\\red.png;\n", nullptr},
      {"TalkWithoutNextMark", "<TALK>;x;\n", [](F& s) { std::filesystem::remove(s.h.folder / "pict/next.png"); }},
      {"QuitDuringPage", "<TALK>;x;\n", [](F& s) { s.h.vp.queue.QuitAt(300); }},
      {"QuitDuringChoice", "<BRANCH>2;\n<C>a;A;\n<C>b;B;\n", [](F& s) { s.h.vp.queue.QuitAt(300); }},
      {"QuitDuringSleep", "<SLEEP>5;\n", [](F& s) { s.h.vp.queue.QuitAt(300); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoryFixture s(c.script);
    if (c.setUp) c.setUp(s);
    EXPECT_FALSE(s.Play());
    EXPECT_NE(s.game->scene, kSceneStage);
    EXPECT_FALSE(s.EverShown(F::kBackgroundPoint, kRed));
  }
}

TEST(StoryScene, WaitsLastAsLongAsTheScriptSays) {
  const struct {
    const char* script;
    long endMs;
  } cases[] = {
      {"<SLEEP>0.5;\n", 500},  {"<SLEEP>1.5e0;\n", 1500}, {"<SLEEP>soon;\n", 50}, {"<SLEEP>-2;\n", 50},
      {"<SLEEP>2\n", 50},  // no semicolon: no argument
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    StoryFixture s(c.script);
    EXPECT_TRUE(s.Play());
    EXPECT_EQ(platform::ClockMs(), c.endMs);
    EXPECT_TRUE(s.frames.empty()) << "a wait draws nothing";
  }
}

TEST(StoryScene, TitleFadesInBothPicturesHoldsAndFadesToBlackInFiveSeconds) {
  StoryFixture s("<TITLE>pict\\red.png;pict\\card.png;\n");
  EXPECT_TRUE(s.Play());
  EXPECT_EQ(platform::ClockMs(), 5000);
  auto shownAt = [&](long ms) -> const Frame& {
    for (const Frame& f : s.frames)
      if (f.ms == ms) return f;
    ADD_FAILURE() << "no frame was shown at " << ms << " ms";
    static const Frame kNone{-1, std::vector<uint32_t>(6, 0)};
    return kNone;
  };
  // Halfway through a fade the opacity is 127: 200 × 127 / 255 of a channel over black, and
  // 200 × 128 / 255 left of it on the way out.
  const uint32_t halfRed = shownAt(500).pixels[F::kCharaPoint];
  EXPECT_NEAR(Red(halfRed), 100, 1);
  EXPECT_EQ(Green(halfRed), 0);
  EXPECT_TRUE(IsFull(shownAt(1000).pixels[F::kCharaPoint], kRed)) << "the full-screen picture";
  const Frame& halfCard = shownAt(1500);
  EXPECT_NEAR(Green(halfCard.pixels[F::kCharaPoint]), 100, 1) << "the card halfway in";
  EXPECT_TRUE(IsFull(halfCard.pixels[F::kBackgroundPoint], kRed));
  EXPECT_TRUE(IsFull(shownAt(2000).pixels[F::kCharaPoint], kYellow)) << "the card, centred";
  EXPECT_TRUE(IsFull(shownAt(2000).pixels[F::kBackgroundPoint], kRed));
  for (const Frame& f : s.frames) EXPECT_FALSE(f.ms > 2000 && f.ms <= 4000) << "nothing is drawn during the hold";
  const uint32_t fading = shownAt(4500).pixels[F::kCharaPoint];
  EXPECT_NEAR(Red(fading), 100, 1);
  EXPECT_NEAR(Green(fading), 100, 1);
  EXPECT_EQ(s.frames.back().ms, 5000);
  EXPECT_TRUE(IsNearBlack(s.Last(F::kCharaPoint)));
  EXPECT_TRUE(IsNearBlack(s.Last(F::kBackgroundPoint)));
}

TEST(StoryScene, Story1IsUnscrambledThroughATemporaryFile) {
  StoryFixture s("<BACK>pict\\green.png;\n", 1);
  EXPECT_TRUE(s.Play());
  EXPECT_EQ(s.game->scene, kSceneStage);
  EXPECT_TRUE(IsFull(s.Last(F::kBackgroundPoint), kGreen));
}

// Layers: a background fade redraws the portraits on top; a new portrait comes in over a fully
// redrawn background; a black-out darkens only what lies under the portraits and the window.
TEST(StoryScene, LayersStayInTheirOrderThroughTheFades) {
  StoryFixture s(
      "<BACK>pict\\blue.png;\n<CHARA>pict\\chara_big.png;\n<MINI_CHARA>pict\\mini.png;\n"
      "<CHARA>pict\\chara_small.png;\n<BLACK_OUT>\n");
  EXPECT_TRUE(s.Play());

  // At 2 s the small portrait shows at once (one frame, no fade); the next frame is the first
  // of the second portrait's fade: the big portrait is already gone there.
  size_t mini = 0;
  while (mini < s.frames.size() && s.frames[mini].ms <= 2000) ++mini;
  ASSERT_LT(mini + 1, s.frames.size());
  EXPECT_EQ(s.frames[mini].ms, 2050);
  EXPECT_TRUE(IsFull(s.frames[mini].pixels[F::kMiniPoint], kRed));
  EXPECT_TRUE(IsFull(s.frames[mini].pixels[F::kBigCharaOnlyPoint], kYellow));
  EXPECT_TRUE(IsFull(s.frames[mini + 1].pixels[F::kBigCharaOnlyPoint], kBlue));

  // After the black-out: black behind, the portrait, the window and the small portrait intact.
  EXPECT_TRUE(IsNearBlack(s.Last(F::kBackgroundPoint)));
  EXPECT_TRUE(IsNearBlack(s.Last(F::kBigCharaOnlyPoint)));
  EXPECT_TRUE(IsFull(s.Last(F::kCharaPoint), kGreen));
  EXPECT_TRUE(IsFull(s.Last(F::kWindowPoint), kGrey));
  EXPECT_TRUE(IsFull(s.Last(F::kMiniPoint), kRed));
}

// A portrait of odd width cannot sit exactly in the middle: the spare pixel goes to the right.
TEST(StoryScene, AnOddPortraitIsCentredRoundingLeftwards) {
  StoryFixture s("<CHARA>pict\\chara_odd.png;\n");
  WritePicture(s.h.folder, "pict/chara_odd.png", 101, 101, kGreen, 32);
  EXPECT_TRUE(s.Play());
  const Picture& last = s.h.vp.window.lastFrame;
  // (640 - 101) / 2 = 269: columns 269 to 369, above the message window.
  EXPECT_TRUE(IsNearBlack(last.At(268, 200)));
  EXPECT_TRUE(IsFull(last.At(269, 200), kGreen));
  EXPECT_TRUE(IsFull(last.At(369, 200), kGreen));
  EXPECT_TRUE(IsNearBlack(last.At(370, 200)));
}

// Stage 6 is the last with a story of its own; past it there is none.
TEST(StoryScene, TheLastStagePlaysItsOwnScript) {
  StoryFixture s("<BACK>pict\\red.png;\n", 6);
  EXPECT_TRUE(s.Play());
  EXPECT_TRUE(s.EverShown(F::kBackgroundPoint, kRed));
  EXPECT_EQ(s.game->scene, kSceneStage);
}

}  // namespace

namespace {

TEST(StoryScene, SoundCommandsDriveTheirSlotsAndTheEndStopsEverything) {
  StoryFixture s(
      "<MUSIC>2;\n<SE>100;\n<SE_STOP>100;\n<se>100;\n<MUSIC_STOP>2;\n"
      "<SE>200;\n<MUSIC>-1;\n<SE_STOP>99999999999;\n<MUSIC>  2x;\n");
  ASSERT_TRUE(StartSound(s.h, {2, 100}));
  EXPECT_TRUE(s.Play());
  // Slots outside the bank (200, -1, a huge number) are ignored without a word.
  EXPECT_EQ(SoundOps(s.h), (std::vector<std::string>{"play 2 loop primary", "play 100", "stop 100", "stop 2",
                                                      "play 2 loop primary", "stopall"}));
  EXPECT_TRUE(s.h.vp.messages.texts.empty());
  EXPECT_TRUE(s.frames.empty()) << "sound commands draw nothing";
}

}  // namespace
