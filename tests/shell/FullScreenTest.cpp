// The window's set-up and its two full-screen forms, on the virtual window.
#include <gtest/gtest.h>

#include "game/resources/Resources.h"
#include "game/shell/FullScreen.h"
#include "game/shell/GameWindow.h"
#include "tests/support/GameHarness.h"

using platform::WindowForm;
using platform::WindowPlacement;

namespace {

// A game whose window was set up as at start: centred on a 1920×1080 desktop.
struct ShellFixture {
  GameHarness h;
  platform::InstanceLock lock;
  Game* game = nullptr;

  explicit ShellFixture(int colourDepth = 32, platform::FrameBorders frame = {}) {
    h.vp.joystick.attached = false;
    h.vp.window.frame = frame;
    game = &h.MakeGame();
    game->settings.colourDepth = colourDepth;
    EXPECT_TRUE(SetUpGameWindow(*game, lock, h.folder.string()));
    h.vp.window.displayLog.clear();
  }
  void Key(int key, uint32_t modifiers = 0) {
    h.vp.queue.Post(platform::Message{platform::kMsgKeyDown, static_cast<uint64_t>(key), 0, modifiers, 0, 0});
    platform::Message m;
    game->PumpMessages(m);
  }
  void Escape() { Key(platform::kKeyEscape); }
  void ShiftEscape() { Key(platform::kKeyEscape, platform::kModShift); }
};

const std::string kDesktop = "1920x1080x32";
const WindowPlacement kTopLeft{0, 0, 640, 480 + platform::VirtualWindow::kMenuHeight};

}  // namespace

TEST(GameWindow, SetUpCentresTheWindowAndRemembersTheTopLeftForLater) {
  ShellFixture f;
  EXPECT_EQ(f.h.vp.window.placement, (WindowPlacement{640, 290, 640, 500}));
  EXPECT_EQ(f.game->windowedPlacement, kTopLeft);
  EXPECT_TRUE(f.h.vp.window.shown);
  EXPECT_FALSE(f.game->joystickEnabled);  // no pad: the game runs on without one
  const Picture& back = BackBuffer();
  EXPECT_EQ(back.Width(), 640);
  EXPECT_EQ(back.Height(), 480);
  EXPECT_EQ(back.Depth(), 24);
  EXPECT_EQ(back.At(320, 240) & 0xFFFFFF, 0u);
}

// Where the system draws a frame, it is the frame that is centred at start and put at the
// screen's corner when a full screen ends, so the caption stays on the screen to be grabbed.
// A window manager may tell the frame only once the window is shown (X11): the start then
// centres the game area, and the corner still takes the whole frame.
TEST(GameWindow, TheFrameIsCentredAndLaterPutAtTheCorner) {
  const platform::FrameBorders kFrame{3, 26, 3, 3};  // a caption over thin borders
  const struct {
    const char* name;
    bool knownAtStart;
    WindowPlacement atStart;
  } cases[] = {
      // Frame 646×529 centred on 1920×1080 at (637, 275); the game area 3, 26 inside it.
      {"frame known at once", true, WindowPlacement{640, 301, 640, 500}},
      {"frame told once shown", false, WindowPlacement{640, 290, 640, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool shifted : {false, true}) {
      ShellFixture f(32, c.knownAtStart ? kFrame : platform::FrameBorders{});
      f.h.vp.window.frame = kFrame;
      EXPECT_EQ(f.h.vp.window.placement, c.atStart);
      EXPECT_EQ(f.game->windowedPlacement, kTopLeft) << "the frame's corner, and the game area's size";
      for (int i = 0; i < 2; ++i) shifted ? f.ShiftEscape() : f.Escape();
      EXPECT_EQ(f.h.vp.window.form, WindowForm::kWindowed);
      EXPECT_EQ(f.h.vp.window.placement, (WindowPlacement{3, 26, 640, 500})) << (shifted ? "Shift+Escape" : "Escape");
    }
  }
}

TEST(GameWindow, SecondCopyIsToldAndDoesNotStart) {
  GameHarness h;
  platform::InstanceLock first, second;
  ASSERT_EQ(first.Acquire("UniqueName", h.folder.string()), platform::InstanceLock::Result::kAcquired);
  Game& game = h.MakeGame();
  EXPECT_FALSE(SetUpGameWindow(game, second, h.folder.string()));
  EXPECT_FALSE(h.vp.window.shown);
  ASSERT_EQ(h.vp.messages.texts.size(), 1u);
  EXPECT_EQ(h.vp.messages.texts[0],
            "KESTRANはすでに起動されています。本ゲームは多重起動には対応しておりませんので、強制終了させていただきます。");
}

TEST(FullScreen, EnteringAndLeavingInTheirOrder) {
  {
    ShellFixture f;
    f.Escape();
    EXPECT_TRUE(f.game->fullScreen1On);
    EXPECT_EQ(f.h.vp.window.form, WindowForm::kExclusiveFullScreen);
    EXPECT_EQ(f.h.vp.window.placement, (WindowPlacement{0, 0, 640, 480}));
    f.Escape();
    EXPECT_FALSE(f.game->fullScreen1On);
    EXPECT_EQ(f.h.vp.window.displayLog,
              (std::vector<std::string>{"change 640x480x32 -> 0", "form exclusive", "restore " + kDesktop,
                                        "form windowed", "place 0,0 640x500", "change " + kDesktop + " -> 0",
                                        "restore " + kDesktop}));
    EXPECT_TRUE(f.h.vp.window.menuVisible());
    EXPECT_EQ(f.h.vp.window.placement, kTopLeft);  // the top-left corner, not the centre
    EXPECT_EQ(f.h.vp.window.displayMode, f.h.vp.window.desktopMode);
  }
  {
    ShellFixture f;
    f.ShiftEscape();
    EXPECT_TRUE(f.game->fullScreen2On);
    EXPECT_EQ(f.h.vp.window.placement, (WindowPlacement{0, 0, 1920, 1080}));
    f.ShiftEscape();
    EXPECT_FALSE(f.game->fullScreen2On);
    EXPECT_EQ(f.h.vp.window.displayLog,
              (std::vector<std::string>{"form desktop", "form windowed", "place 0,0 640x500",
                                        "change " + kDesktop + " -> 0", "restore " + kDesktop}));
    EXPECT_TRUE(f.h.vp.window.menuVisible());
    EXPECT_EQ(f.h.vp.window.placement, kTopLeft);
  }
}

TEST(FullScreen, TheOtherSwitchDoesNothingWhileOneIsOn) {
  {
    ShellFixture f;
    f.ShiftEscape();
    const auto log = f.h.vp.window.displayLog;
    f.Escape();
    EXPECT_TRUE(f.game->fullScreen2On);
    EXPECT_FALSE(f.game->fullScreen1On);
    EXPECT_EQ(f.h.vp.window.displayLog, log);
  }
  {
    ShellFixture f;
    f.Escape();
    const auto log = f.h.vp.window.displayLog;
    f.ShiftEscape();
    EXPECT_TRUE(f.game->fullScreen1On);
    EXPECT_FALSE(f.game->fullScreen2On);
    EXPECT_EQ(f.h.vp.window.displayLog, log);
  }
}

TEST(FullScreen, RefusedModeIsReportedAndTheWindowStays) {
  const std::pair<int, const char*> cases[] = {
      {platform::kDispChangeBadMode, "DISP_CHANGE_BADMODE"},   {platform::kDispChangeRestart, "DISP_CHANGE_RESTART"},
      {platform::kDispChangeFailed, "DISP_CHANGE_FAILED"},     {platform::kDispChangeBadFlags, "DISP_CHANGE_BADFLAGS"},
      {platform::kDispChangeBadParam, "DISP_CHANGE_BADPARAM"}, {platform::kDispChangeNotUpdated, "DISP_CHANGE_NOTUPDATED"},
      {-7, nullptr},  // a value with no name: no message of its own
  };
  for (const auto& [result, name] : cases) {
    SCOPED_TRACE(result);
    ShellFixture f(16);
    f.h.vp.window.refusedDepths[16] = result;
    f.Escape();
    std::vector<std::string> expected;
    if (name) expected.push_back(name);
    expected.push_back("FullScreen処理に失敗しました。");
    EXPECT_EQ(f.h.vp.messages.texts, expected);
    EXPECT_FALSE(f.game->fullScreen1On);
    EXPECT_EQ(f.h.vp.window.form, WindowForm::kWindowed);
    EXPECT_EQ(f.h.vp.window.placement, (WindowPlacement{640, 290, 640, 500}));
  }
}

TEST(FullScreen, EndingTheGameInFullScreen1GivesTheDesktopBack) {
  GameHarness h;
  auto game = std::make_unique<Game>(h.vp.services());
  EnterFullScreen1(*game);
  ASSERT_TRUE(game->fullScreen1On);
  ASSERT_EQ(h.vp.window.displayMode.width, 640);
  game.reset();
  EXPECT_EQ(h.vp.window.displayMode, h.vp.window.desktopMode);
  EXPECT_EQ(h.vp.window.displayLog.back(), "restore " + kDesktop);
}
