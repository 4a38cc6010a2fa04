// The SDL window on the dummy driver draws a frame only when something on the screen would
// change: a still game costs no uploads and no drawing, yet every present still succeeds.
#include <gtest/gtest.h>

#include <functional>

#include "game/shell/ShellResources.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/PresentPacer.h"
#include "tests/support/GameHarness.h"

TEST(StillScreen, AFrameAlreadyShownIsNotDrawnAgain) {
  GameHarness harness;
  platform::SdlPlatform sdl;
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  ASSERT_TRUE(sdl.window.Create("KESTRAN"));
  sdl.window.SetMenu(GameMenu());
  Picture frame;
  frame.Create(640, 480, 24);
  // Whether the renderer's vsync holds is learnt from frames sent in quick succession, all
  // drawn. A machine too busy (or too slow, under the sanitizers) to send them quickly keeps
  // learning, and drawing every frame, which is right for it but leaves nothing to test here.
  // A window that shows frames without waiting for the refresh has nothing to learn.
  ASSERT_TRUE(sdl.window.Present(frame));
  for (int i = 0; sdl.window.LearningPacing(); ++i) {
    if (i == 50 * platform::PresentPacer::kProbeFrames)
      GTEST_SKIP() << "frames did not follow each other quickly enough for the window to learn its pacing";
    frame.At(0, 0) = static_cast<uint32_t>(i);
    ASSERT_TRUE(sdl.window.Present(frame));
  }

  auto drawnBy = [&](const std::function<void()>& step) {
    const uint64_t before = sdl.window.renders();
    step();
    EXPECT_TRUE(sdl.window.Present(frame));
    return sdl.window.renders() - before;
  };
  EXPECT_EQ(drawnBy([] {}), 0u) << "the same frame again";
  EXPECT_EQ(drawnBy([&] { frame.At(639, 479) = 0x123456; }), 1u) << "one pixel changed";
  EXPECT_EQ(drawnBy([] {}), 0u);
  EXPECT_EQ(drawnBy([&] { sdl.window.SetMenu(GameMenu()); }), 1u) << "the menu strip is drawn anew";
  EXPECT_EQ(drawnBy([] {
              SDL_Event e{};
              e.type = SDL_WINDOWEVENT;
              e.window.event = SDL_WINDOWEVENT_EXPOSED;
              SDL_PushEvent(&e);
            }),
            1u)
      << "the desktop uncovered the window";
  EXPECT_EQ(drawnBy([] {}), 0u);

  // A closed window takes frames without complaint and without drawing them.
  sdl.window.Close();
  EXPECT_EQ(drawnBy([&] { frame.At(1, 1) = 0xFFFFFF; }), 0u);
}
