#include <gtest/gtest.h>

#include "tests/flow/SceneFixtures.h"

namespace {

// A 1280-pixel text picture: yellow with a red bottom row, over a blue background.
void WriteProloguePictures(const std::filesystem::path& folder) {
  fixtures::WritePicture(folder, "pict/prologue_back.png", 640, 480, fixtures::kBlue);
  Picture text;
  text.Create(640, 1280, 24);
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 640; ++x) text.At(x, y) = y == 1279 ? fixtures::kRed : fixtures::kYellow;
  fixtures::WritePicture(folder, "pict/prologue.png", text);
}

TEST(PrologueScene, ScrollsTheWholeTextInOneHundredSecondsUnlessCutShort) {
  const struct {
    const char* name;
    long enterMs;  // 0: no key
    long scrollEndMs;
  } cases[] = {{"Uncut", 0, 101000}, {"CutAtThirtySeconds", 31000, 31000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    WriteProloguePictures(h.folder);
    h.vp.joystick.attached = false;
    Game& game = h.MakeGame();
    h.vp.queue.idleStepMs = 500;
    std::vector<fixtures::Frame> frames;
    fixtures::RecordFrames(h, frames, {{320, 479}, {320, 0}});
    h.vp.queue.KeyDownAt(500, platform::kKeyReturn);  // during the fade-in: no effect
    h.vp.queue.KeyUpAt(600, platform::kKeyReturn);
    if (c.enterMs) h.vp.queue.KeyDownAt(c.enterMs, platform::kKeyReturn);

    EXPECT_TRUE(game.PrologueScene());
    EXPECT_EQ(game.scene, kSceneStory);
    EXPECT_EQ(platform::ClockMs(), c.scrollEndMs + 1000) << "then one second of fade to black";
    EXPECT_TRUE(fixtures::IsNearBlack(frames.back().pixels[0]));

    // The last scroll frame before the fade-out.
    const fixtures::Frame* last = nullptr;
    for (const auto& f : frames)
      if (f.ms <= c.scrollEndMs) last = &f;
    ASSERT_NE(last, nullptr);
    if (c.enterMs == 0) {
      EXPECT_TRUE(fixtures::IsFull(last->pixels[0], fixtures::kRed)) << "the text's bottom row on the screen's";
    } else {
      // 30 s of scrolling: top = 480 - 384; the screen's top still shows the background.
      EXPECT_TRUE(fixtures::IsFull(last->pixels[1], fixtures::kBlue));
      EXPECT_TRUE(fixtures::IsFull(last->pixels[0], fixtures::kYellow));
    }
  }
}

}  // namespace
