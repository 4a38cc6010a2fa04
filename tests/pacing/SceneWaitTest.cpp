#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/flow/Fade.h"
#include "game/flow/Game.h"
#include "platform/system/Clock.h"
#include "tests/flow/SceneFixtures.h"
#include "tests/pacing/PassCountingQueue.h"

// The logo's hold and the story's pauses sleep instead of spinning; the fades around them
// still draw every pass. Compared on the virtual clock with the same loops whose waits
// return at once, everything shown must come at the same times, and each fade must still
// end on its full-opacity frame.

namespace {

struct LogoRecord {
  std::vector<fixtures::Frame> frames;  // colour at the screen's centre
  std::vector<long> frameTimes;
  long idlePasses = 0;
};

LogoRecord RunLogo(bool spin, long selectAtMs = -1) {
  GameHarness h;
  Game& game = h.MakeGame();
  fixtures::WritePicture(h.folder, "pict/hexalith.png", 640, 480, fixtures::kRed);
  fixtures::WritePicture(h.folder, "pict/title.png", 640, 480, fixtures::kBlue);
  PassCountingQueue queue(h.vp.queue, spin);
  game.services.queue = &queue;
  if (selectAtMs >= 0) h.vp.queue.KeyDownAt(selectAtMs, platform::kKeyReturn);
  LogoRecord record;
  fixtures::RecordFrames(h, record.frames, {{320, 240}});
  EXPECT_TRUE(game.LogoScene());
  EXPECT_EQ(game.scene, kSceneTitle);
  record.frameTimes = h.vp.window.frameTimes;
  record.idlePasses = queue.idlePasses;
  return record;
}

// Index of the last frame before the longest pause between frames (the hold).
size_t HoldStart(const std::vector<long>& times) {
  size_t at = 0;
  for (size_t i = 1; i < times.size(); ++i)
    if (times[i] - times[i - 1] > times[at + 1] - times[at]) at = i - 1;
  return at;
}

}  // namespace

TEST(ScenePacing, TheLogoHoldsAsLongAndItsFadesEndOnFullOpacity) {
  for (long selectAt : {-1L, 2500L}) {
    SCOPED_TRACE(selectAt);
    const LogoRecord spun = RunLogo(true, selectAt);
    const LogoRecord waited = RunLogo(false, selectAt);
    EXPECT_EQ(waited.frameTimes, spun.frameTimes);
    ASSERT_EQ(waited.frames.size(), spun.frames.size());
    for (size_t i = 0; i < waited.frames.size(); ++i) EXPECT_EQ(waited.frames[i].pixels, spun.frames[i].pixels);

    const size_t hold = HoldStart(waited.frameTimes);
    const long holdMs = waited.frameTimes[hold + 1] - waited.frameTimes[hold];
    if (selectAt < 0) {
      EXPECT_EQ(holdMs, 3000 + 10) << "the hold, and the fade-out's first pass";
    } else {
      EXPECT_EQ(waited.frameTimes[hold + 1], selectAt + 10);
    }
    // The logo fully in before the hold, the title fully in at the end.
    EXPECT_TRUE(fixtures::IsFull(waited.frames[hold].pixels[0], fixtures::kRed));
    EXPECT_TRUE(fixtures::IsFull(waited.frames.back().pixels[0], fixtures::kBlue));
    // The hold slept instead of running a pass every 10 ms.
    EXPECT_LT(waited.idlePasses, spun.idlePasses - holdMs / 10 + 5);
  }
}

TEST(ScenePacing, AStoryPauseEndsOnTheFirstPassAtOrAfterItsTime) {
  for (double seconds : {0.0, 0.57, 2.0}) {
    for (long step : {10L, 1L, 7L}) {
      SCOPED_TRACE(testing::Message() << seconds << " s, passes of " << step << " ms");
      long ended[2] = {};
      long passes[2] = {};
      for (bool spin : {true, false}) {
        GameHarness h;
        Game& game = h.MakeGame();
        h.vp.queue.idleStepMs = step;
        PassCountingQueue queue(h.vp.queue, spin);
        game.services.queue = &queue;
        ASSERT_TRUE(WaitPumping(game, seconds));
        ended[spin] = platform::ClockMs();
        passes[spin] = queue.idlePasses;
      }
      const long dueMs = static_cast<long>(seconds * 1000 + 0.5);
      EXPECT_GE(ended[false], dueMs);
      EXPECT_LE(ended[false], std::max(dueMs, step));
      if (dueMs % step == 0) {
        EXPECT_EQ(ended[false], ended[true]);
      }
      EXPECT_LE(passes[false], 2);
    }
  }
}
