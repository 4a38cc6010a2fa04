// The SDL platform on SDL's dummy video driver: events into messages, the close path,
// menus and dialogs in their own loops, joystick 1 on a virtual pad, and presentation.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "game/resources/Resources.h"
#include "game/shell/ShellResources.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlJoystick.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Paint.h"
#include "tests/support/GameHarness.h"

using platform::Message;

namespace {

class SdlTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl = std::make_unique<platform::SdlPlatform>(platform::MakeSdlAudioDevice());
    ASSERT_TRUE(sdl->ok()) << sdl->error();
  }
  void TearDown() override { sdl.reset(); }

  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  // Pumps until the game quits (at most a few calls, so a fault cannot hang the test).
  static bool PumpsToQuit(Game& game) {
    Message m;
    for (int i = 0; i < 20; ++i)
      if (!game.PumpMessages(m)) return true;
    return false;
  }

  GameHarness harness;  // a temporary game folder and a virtual clock
  std::unique_ptr<platform::SdlPlatform> sdl;
};

}  // namespace

TEST_F(SdlTest, EventsBecomeMessages) {
  struct Case {
    const char* name;
    SDL_Event event;
    Message expected;
  };
  const Case cases[] = {
      {"Enter", Key(SDL_KEYDOWN, SDLK_RETURN), {platform::kMsgKeyDown, platform::kKeyReturn, 0, 0, 0, 0}},
      {"Enter repeated", Key(SDL_KEYDOWN, SDLK_RETURN, 0, 1),
       {platform::kMsgKeyDown, platform::kKeyReturn, platform::kKeyRepeatBit, 0, 0, 0}},
      {"Enter up", Key(SDL_KEYUP, SDLK_RETURN), {platform::kMsgKeyUp, platform::kKeyReturn, 0, 0, 0, 0}},
      {"Alt+F", Key(SDL_KEYDOWN, SDLK_f, KMOD_LALT), {platform::kMsgSysKeyDown, 'F', 0, platform::kModAlt, 0, 0}},
      {"Shift+Escape", Key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LSHIFT),
       {platform::kMsgKeyDown, platform::kKeyEscape, 0, platform::kModShift, 0, 0}},
      {"Alt+?", Key(SDL_KEYDOWN, SDLK_SLASH, KMOD_LALT | KMOD_RSHIFT),
       {platform::kMsgSysKeyDown, platform::kKeySlash, 0, platform::kModAlt | platform::kModShift, 0, 0}},
      {"F1", Key(SDL_KEYDOWN, SDLK_F1), {platform::kMsgKeyDown, platform::kKeyF1, 0, 0, 0, 0}},
      {"Z", Key(SDL_KEYDOWN, SDLK_z), {platform::kMsgKeyDown, platform::kKeyZ, 0, 0, 0, 0}},
      {"window close", WindowEvent(SDL_WINDOWEVENT_CLOSE), {platform::kMsgClose, 0, 0, 0, 0, 0}},
      {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), {platform::kMsgPaint, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Push(c.event);
    Message m;
    ASSERT_TRUE(sdl->queue.Take(m));
    EXPECT_EQ(m, c.expected);
  }
  // The held keys follow the messages taken: Z is down, Enter went up again.
  EXPECT_TRUE(sdl->queue.IsKeyDown(platform::kKeyZ));
  EXPECT_FALSE(sdl->queue.IsKeyDown(platform::kKeyReturn));
}

TEST_F(SdlTest, ClosingTheWindowEndsTheGame) {
  ASSERT_TRUE(sdl->window.Create("KESTRAN"));
  Game game(sdl->services());
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(PumpsToQuit(game));
  EXPECT_TRUE(SDL_GetWindowFlags(sdl->window.handle()) & SDL_WINDOW_HIDDEN);

  // A scene may still present once after the close: into the closed window nothing is drawn,
  // and that is no failure, not even for a frame that could never be shown.
  Picture frame;
  frame.Create(640, 480, 24);
  const uint64_t renders = sdl->window.renders();
  EXPECT_TRUE(sdl->window.Present(frame));
  EXPECT_TRUE(sdl->window.Present(Picture()));
  EXPECT_EQ(sdl->window.renders(), renders);
}

// A file dropped on the window goes to the program's handler, whole, and never reaches the game
// as a message; the key after it still does.
TEST_F(SdlTest, ADroppedFileGoesToItsHandlerNotToTheGame) {
  std::vector<std::string> dropped;
  sdl->OnFileDropped([&](const std::string& path) { dropped.push_back(path); });
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = SDL_strdup("/home/ä/my run.kestran-replay");
  Push(drop);
  Push(Key(SDL_KEYDOWN, SDLK_z));
  Message m;
  ASSERT_TRUE(sdl->queue.Take(m));
  EXPECT_EQ(m.id, platform::kMsgKeyDown);
  EXPECT_FALSE(sdl->queue.Take(m));
  EXPECT_EQ(dropped, std::vector<std::string>{"/home/ä/my run.kestran-replay"});
}

namespace {
Uint32 PushKeyX(Uint32, void*) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_x;
  SDL_PushEvent(&e);
  return 0;
}
}  // namespace

// SDL counts a wait in an int. A longer wait is cut to the longest SDL takes, not wrapped:
// 2^32 + 1 ms wrapped would be 1 ms and come back empty; cut, it lasts until the key that
// a timer pushes from SDL's timer thread.
TEST_F(SdlTest, AWaitTooLongForSdlIsCutNotWrapped) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
  long huge = LONG_MAX;  // where long is an int, nothing can wrap
  if constexpr (sizeof(long) > sizeof(int)) huge = static_cast<long>((1LL << 32) + 1);
  const SDL_TimerID timer = SDL_AddTimer(100, PushKeyX, nullptr);
  ASSERT_NE(timer, 0) << SDL_GetError();
  EXPECT_TRUE(sdl->queue.WaitFor(huge));
  Message m;
  ASSERT_TRUE(sdl->queue.Take(m));
  EXPECT_EQ(m.id, platform::kMsgKeyDown);
  EXPECT_EQ(m.wParam, static_cast<uint64_t>(platform::kKeyX));
  SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(SdlTest, MenuRunsInItsOwnLoopAndItsCommandArrives) {
  ASSERT_TRUE(sdl->window.Create("KESTRAN"));
  sdl->window.SetMenu(GameMenu());
  Game game(sdl->services());
  Push(Key(SDL_KEYDOWN, SDLK_f, KMOD_LALT));  // opens ファイル with its first item lit
  Push(Key(SDL_KEYDOWN, SDLK_DOWN));
  Push(Key(SDL_KEYDOWN, SDLK_RETURN));  // メッセージスキップ
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));  // ends everything even if the menu did not
  EXPECT_TRUE(PumpsToQuit(game));
  EXPECT_TRUE(game.messageSkip);
  EXPECT_FALSE(sdl->window.menuBar().IsOpen());
}

TEST_F(SdlTest, DisplayDialogFromTheKeyboard) {
  ASSERT_TRUE(sdl->window.Create("KESTRAN"));
  Game game(sdl->services());
  game.settings.colourDepth = 24;
  Push(Key(SDL_KEYDOWN, SDLK_TAB));     // to the checked radio button
  Push(Key(SDL_KEYDOWN, SDLK_DOWN));    // 32ビット, written at once
  Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));  // cancel does not undo it
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  game.HandleWindowMessage(Message{platform::kMsgCommand, kCmdDisplaySettings, 0, 0, 0, 0});
  EXPECT_EQ(game.settings.colourDepth, 32);
  SystemSettings file;
  ASSERT_TRUE(file.Load(0));
  EXPECT_EQ(file.colourDepth, 32);
  // The close that came while the dialog was open still reaches the game afterwards.
  EXPECT_TRUE(PumpsToQuit(game));
}

TEST_F(SdlTest, JoystickOnAVirtualPad) {
  if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(sdl->joystick.Capture());

  SDL_JoystickSetVirtualAxis(pad, 0, 32767);
  SDL_JoystickSetVirtualAxis(pad, 1, -32768);
  SDL_JoystickSetVirtualButton(pad, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, 3, SDL_PRESSED);  // a fourth button is not the game's
  std::vector<Message> taken;
  Message m;
  while (sdl->queue.Take(m)) taken.push_back(m);
  const Message buttonDown{platform::kMsgJoy1ButtonDown, 1, 0, 0, 0, 0};
  const Message move{platform::kMsgJoy1Move, 1, 65535 | (int64_t{0} << 16), 0, 0, 0};
  EXPECT_EQ(std::count(taken.begin(), taken.end(), buttonDown), 1);
  EXPECT_EQ(std::count(taken.begin(), taken.end(), move), 1);
  EXPECT_EQ(taken.size(), 2u);

  // A move every 60 ms, whether or not the stick moved.
  harness.vp.clock.Advance(59);
  EXPECT_FALSE(sdl->queue.Take(m));
  harness.vp.clock.Advance(1);
  ASSERT_TRUE(sdl->queue.Take(m));
  EXPECT_EQ(m, move);
  platform::JoystickState state;
  ASSERT_TRUE(sdl->joystick.Read(state));
  EXPECT_EQ(state.x, 65535u);
  EXPECT_EQ(state.y, 0u);
  EXPECT_EQ(state.buttons, 1u);

  // Pulled out: reads fail and the moves stop; plugged in again: it is taken up.
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  harness.vp.clock.Advance(60);
  while (sdl->queue.Take(m)) EXPECT_NE(m.id, platform::kMsgJoy1Move);
  EXPECT_FALSE(sdl->joystick.Read(state));
  ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 3, 0), 0);
  sdl->queue.Take(m);
  EXPECT_TRUE(sdl->joystick.Read(state));
}

TEST_F(SdlTest, PresentsIntoTheGameAreaBelowTheMenuAndStretchesOnTheDesktop) {
  ASSERT_TRUE(sdl->window.Create("KESTRAN"));
  sdl->window.SetMenu(GameMenu());
  // Four quadrants of different colours.
  Picture picture;
  picture.Create(640, 480, 24);
  const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) picture.At(x, y) = colours[(y >= 240) * 2 + (x >= 320)];
  auto pixel = [&](int x, int y) {
    uint32_t value = 0;
    SDL_Rect r{x, y, 1, 1};
    EXPECT_TRUE(sdl->window.ReadPixels(r, &value));
    return value;
  };
  auto expectQuadrants = [&](const SDL_Rect& area) {
    for (int q = 0; q < 4; ++q) {
      const int x = area.x + area.w * (1 + 2 * (q % 2)) / 4, y = area.y + area.h * (1 + 2 * (q / 2)) / 4;
      EXPECT_EQ(pixel(x, y), colours[q]) << "quadrant " << q;
    }
    // The picture's first row and column reach the area's edge exactly.
    EXPECT_EQ(pixel(area.x, area.y), colours[0]);
    EXPECT_EQ(pixel(area.x + area.w - 1, area.y + area.h - 1), colours[3]);
  };

  ASSERT_TRUE(sdl->window.Present(picture));
  SDL_Rect area = sdl->window.GameArea();
  EXPECT_EQ(area.w, 640);
  EXPECT_EQ(area.h, 480);
  EXPECT_EQ(area.y, platform::ui::theme::kMenuStripHeight);
  expectQuadrants(area);
  EXPECT_EQ(pixel(630, 5), platform::ui::theme::kFace);  // the menu strip above it

  sdl->window.SetForm(platform::WindowForm::kDesktopFullScreen);
  ASSERT_TRUE(sdl->window.Present(picture));
  area = sdl->window.GameArea();
  const platform::DisplayInfo screen = sdl->window.CurrentDisplayMode();
  EXPECT_EQ(area.w, screen.width);
  EXPECT_EQ(area.h, screen.height);
  expectQuadrants(area);
}

TEST_F(SdlTest, DisplayModeChangesMapOntoTheirResults) {
  ASSERT_TRUE(sdl->window.Create("KESTRAN"));
  // The dummy screen has one mode, four bytes a pixel.
  EXPECT_EQ(sdl->window.CurrentDisplayMode().bitsPerPixel, 32);
  EXPECT_EQ(sdl->window.ChangeDisplayMode(640, 480, 16), platform::kDispChangeBadMode);
  EXPECT_EQ(sdl->window.ChangeDisplayMode(640, 480, 24), platform::kDispChangeBadMode);
  EXPECT_EQ(sdl->window.ChangeDisplayMode(640, 480, 32), platform::kDispChangeSuccessful);
  EXPECT_EQ(SDL_GetWindowFlags(sdl->window.handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN);
  sdl->window.RestoreDisplayMode(sdl->window.CurrentDisplayMode());
  EXPECT_EQ(SDL_GetWindowFlags(sdl->window.handle()) & SDL_WINDOW_FULLSCREEN, 0u);
}
