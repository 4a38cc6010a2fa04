// The launcher's dialog handles everything waiting before it draws itself again.
#include <gtest/gtest.h>

#include "launcher/LauncherApp.h"
#include "tests/support/GameHarness.h"

TEST(LauncherBatch, EverythingWaitingIsAnsweredInOneFrame) {
  GameHarness h;  // a temporary folder, and the virtual platform
  platform::Picture banner;
  banner.Create(200, 250, 24);
  ASSERT_TRUE(platform::SavePng("banner.png", banner));
  h.vp.window.displayMode = platform::DisplayInfo{1024, 768, 32, 60};
  h.vp.queue.At(10, [&h] {
    for (int i = 0; i < 10000; ++i) h.vp.queue.Post(platform::Message{platform::kMsgMouseMove, 0, 0, 0, i % 230, 100});
    for (int i = 0; i < 40; ++i) h.vp.queue.Post(platform::Message{platform::kMsgKeyDown, 0x09, 0, 0, 0, 0});  // Tab
  });
  h.vp.queue.CloseAt(1000);
  launcher::LauncherApp app(h.vp.window, h.vp.queue, [](const std::string&) { return true; });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(h.vp.window.frameHashes.size(), 2u) << "the first frame, then one for all that came at once";
}
