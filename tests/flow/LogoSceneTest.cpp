/*
 * Plays the logo scene on a virtual clock with scripted input and judges it by the frames it
 * presents. Input and the frame recorder are set up before LogoScene is called, because the call
 * returns only once the scene has ended. The logo is red and the title blue, so one centre pixel
 * tells which picture is showing and how far its fade has come.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/flow/SceneFixtures.h"

using fixtures::Frame;

namespace {

struct LogoCase {
  const char* name;
  std::function<void(platform::VirtualQueue&)> input;
  long holdEndMs;  // when the fade to black begins
};

// gtest finds this by argument-dependent lookup, so it must stay in LogoCase's namespace; without
// it a failure would print the struct's raw bytes.
void PrintTo(const LogoCase& c, std::ostream* os) { *os << c.name; }

class LogoSceneTest : public ::testing::TestWithParam<LogoCase> {};

TEST_P(LogoSceneTest, FadesTakeOneSecondEachAndOnlyTheHoldCanBeCut) {
  GameHarness h;
  fixtures::WritePicture(h.folder, "pict/hexalith.png", 640, 480, fixtures::kRed);
  fixtures::WritePicture(h.folder, "pict/title.png", 640, 480, fixtures::kBlue);
  Game& game = h.MakeGame();
  h.vp.queue.idleStepMs = 50;
  std::vector<Frame> frames;
  fixtures::RecordFrames(h, frames, {{320, 240}});
  GetParam().input(h.vp.queue);

  ASSERT_TRUE(game.LogoScene());
  EXPECT_EQ(game.scene, kSceneTitle);
  const long holdEnd = GetParam().holdEndMs;
  // One second to black and one for the title: a hold cut at 1500 ends the scene at 3500.
  EXPECT_EQ(platform::ClockMs(), holdEnd + 2000);

  // Split the frames where each fade reaches its end time.
  std::vector<Frame> fadeIn, fadeOut, titleIn;
  // The three loops share i, so each frame lands in exactly one list.
  size_t i = 0;
  // The test looks at the last frame already stored, so the frame that reaches 1000 still belongs
  // to the fade-in.
  for (; i < frames.size() && (fadeIn.empty() || fadeIn.back().ms < 1000); ++i) fadeIn.push_back(frames[i]);
  for (; i < frames.size() && (fadeOut.empty() || fadeOut.back().ms < holdEnd + 1000); ++i) fadeOut.push_back(frames[i]);
  for (; i < frames.size(); ++i) titleIn.push_back(frames[i]);
  // fadeOut gets frames only after fadeIn has some, so this also guards the fadeIn.back() and
  // front() calls below.
  ASSERT_FALSE(fadeOut.empty());
  ASSERT_FALSE(titleIn.empty());

  // Fade-in from black: ends at 1 s on the logo at full opacity, and not before; nothing is
  // drawn during the hold.
  EXPECT_EQ(fadeIn.back().ms, 1000);
  EXPECT_TRUE(fixtures::IsFull(fadeIn.back().pixels[0], fixtures::kRed));
  EXPECT_LT(fixtures::Red(fadeIn.front().pixels[0]), 10);
  for (size_t k = 0; k + 1 < fadeIn.size(); ++k)
    EXPECT_LT(fixtures::Red(fadeIn[k].pixels[0]), fixtures::Red(fadeIn.back().pixels[0]));
  // A frame drawn during the hold would be the first one in fadeOut and fail here.
  EXPECT_GE(fadeOut.front().ms, holdEnd);

  // Fade to black, then the title, each over one second.
  EXPECT_EQ(fadeOut.back().ms, holdEnd + 1000);
  // Full red is about 199, so the fade must start from the nearly opaque logo.
  EXPECT_GT(fixtures::Red(fadeOut.front().pixels[0]), 180);
  EXPECT_TRUE(fixtures::IsNearBlack(fadeOut.back().pixels[0]));
  EXPECT_EQ(titleIn.back().ms, holdEnd + 2000);
  EXPECT_LT(fixtures::Blue(titleIn.front().pixels[0]), 10);
  EXPECT_TRUE(fixtures::IsFull(titleIn.back().pixels[0], fixtures::kBlue));
}

INSTANTIATE_TEST_SUITE_P(
    Logo, LogoSceneTest,
    ::testing::Values(
        LogoCase{"NoInputHoldsThreeSeconds", [](platform::VirtualQueue&) {}, 4000},
        LogoCase{"EnterDuringFadeInDoesNothingDuringHoldCuts",
                 [](platform::VirtualQueue& q) {
                   // This press comes too early to cut, and the release at 600 makes the one at
                   // 1500 a fresh press.
                   q.KeyDownAt(500, platform::kKeyReturn);
                   q.KeyUpAt(600, platform::kKeyReturn);
                   q.KeyDownAt(1500, platform::kKeyReturn);
                 },
                 1500},
        LogoCase{"HeldEnterRepeatsDoNotCut",
                 [](platform::VirtualQueue& q) {
                   q.KeyDownAt(500, platform::kKeyReturn);
                   q.KeyDownAt(1500, platform::kKeyReturn);  // auto-repeat: the key never went up
                 },
                 4000},
        LogoCase{"JoystickButtonOneCuts", [](platform::VirtualQueue& q) { q.JoyButtonAt(1500, 1, true); }, 1500},
        LogoCase{"JoystickButtonsOneAndTwoDoNotCut",
                 [](platform::VirtualQueue& q) {
                   // Button 2 is still down when button 1 arrives, and the pair does not count as
                   // a cut.
                   q.JoyButtonAt(1400, 2, true);
                   q.JoyButtonAt(1500, 1, true);
                 },
                 4000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogoScene, MissingLogoEndsTheGameAndMissingTitleRunsTheLogoAgain) {
  {
    GameHarness h;
    fixtures::WritePicture(h.folder, "pict/title.png", 640, 480, fixtures::kBlue);
    Game& game = h.MakeGame();
    EXPECT_FALSE(game.LogoScene());
    EXPECT_TRUE(h.vp.window.frameHashes.empty());
  }
  {
    GameHarness h;
    fixtures::WritePicture(h.folder, "pict/hexalith.png", 640, 480, fixtures::kRed);
    Game& game = h.MakeGame();
    h.vp.queue.idleStepMs = 50;
    EXPECT_TRUE(game.LogoScene());
    // Returning true with the logo scene set is what makes the logo run again.
    EXPECT_EQ(game.scene, kSceneLogo);
    EXPECT_EQ(platform::ClockMs(), 5000);  // fade in, hold, fade out; no title fade
    EXPECT_TRUE(fixtures::IsNearBlack(h.vp.window.lastFrame.At(320, 240) & 0xFFFFFF));
  }
}

TEST(LogoScene, QuitDuringAFadeEndsTheGame) {
  GameHarness h;
  fixtures::WritePicture(h.folder, "pict/hexalith.png", 640, 480, fixtures::kRed);
  fixtures::WritePicture(h.folder, "pict/title.png", 640, 480, fixtures::kBlue);
  Game& game = h.MakeGame();
  h.vp.queue.idleStepMs = 50;
  h.vp.queue.QuitAt(500);
  EXPECT_FALSE(game.LogoScene());
  // The clock stops at the quit, halfway through the fade-in, so the rest of the fade is not
  // played out.
  EXPECT_EQ(platform::ClockMs(), 500);
}

}  // namespace
