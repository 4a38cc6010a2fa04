#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/flow/Game.h"
#include "tests/pacing/PassCountingQueue.h"
#include "tests/stage/StageTestSupport.h"

// The stage loop sleeps between ticks instead of spinning. These runs compare it, on the
// virtual clock, with the same loop whose every wait returns at once (the loop as it spun):
// the ticks must come at the same times with the same pictures, and a key pressed between
// two ticks must reach the next one.

namespace {

struct StageRecord {
  std::vector<long> frameTimes;  // the sortie picture, then one frame per tick
  std::vector<uint64_t> frameHashes;
  long idlePasses = 0;
};

constexpr long kSortieMs = 5000;

// Stage 1 from its sortie until a quit at `untilMs`, with a visible ship (so its moves show
// in the frames) and whatever input `script` adds.
StageRecord RunStage(bool spin, long untilMs, long idleStepMs = 10,
                     const std::function<void(platform::VirtualQueue&)>& script = {}) {
  GameHarness h;
  Game& game = h.MakeGame();
  Picture ship;
  ship.Create(70, 300, 24);
  FillPicture(ship, 0x40C0FF);
  WriteGamePicture("pict/acture_shou.png", ship);
  ResetWeaponTimers();
  ResetRingPhase();
  h.vp.queue.idleStepMs = idleStepMs;
  PassCountingQueue queue(h.vp.queue, spin);
  game.services.queue = &queue;
  if (script) script(h.vp.queue);
  h.vp.queue.QuitAt(untilMs);
  game.scene = kSceneStage;
  game.RunStage();
  return {h.vp.window.frameTimes, h.vp.window.frameHashes, queue.idlePasses};
}

}  // namespace

TEST(StagePacing, TicksComeAtTheSameTimesWithTheSamePicturesAsWhenTheLoopSpun) {
  // 10 ms passes land on every tick's due time; 1 ms passes make a late tick stand out.
  for (long step : {10L, 1L}) {
    SCOPED_TRACE(step);
    const StageRecord spun = RunStage(true, 8000, step);
    const StageRecord waited = RunStage(false, 8000, step);
    ASSERT_GT(spun.frameTimes.size(), 80u);
    EXPECT_EQ(waited.frameTimes, spun.frameTimes);
    EXPECT_EQ(waited.frameHashes, spun.frameHashes);
    // The sortie is held for five seconds, then a tick follows every 30 ms.
    EXPECT_EQ(waited.frameTimes[1] - waited.frameTimes[0], kSortieMs + 30);
    for (size_t i = 2; i < waited.frameTimes.size(); ++i) {
      const long interval = waited.frameTimes[i] - waited.frameTimes[i - 1];
      EXPECT_TRUE(interval == 30 || interval == 30 + step) << "tick " << i << ": " << interval << " ms";
    }
    // It slept: a few passes per tick and for the whole sortie, instead of one every step.
    const long ticks = static_cast<long>(waited.frameTimes.size()) - 1;
    EXPECT_LE(waited.idlePasses, 3 * ticks + 4);
    EXPECT_GE(spun.idlePasses, (8000 - 30) / step);
  }
}

TEST(StagePacing, AKeyPressedBetweenTwoTicksReachesTheNextOne) {
  const StageRecord still = RunStage(false, 5600);
  ASSERT_GT(still.frameTimes.size(), 12u);
  const size_t before = 10;  // a tick in the run; the key comes down after it
  const long tick = still.frameTimes[before];
  const long next = still.frameTimes[before + 1];
  for (long offset : {1L, 13L, next - tick - 1, next - tick}) {
    SCOPED_TRACE(offset);
    const StageRecord moved = RunStage(false, 5600, 10, [&](platform::VirtualQueue& q) {
      q.KeyDownAt(tick + offset, platform::kKeyUp);
    });
    // Input never moves a tick; the frames part exactly at the next tick.
    EXPECT_EQ(moved.frameTimes, still.frameTimes);
    ASSERT_EQ(moved.frameHashes.size(), still.frameHashes.size());
    for (size_t i = 0; i <= before; ++i) EXPECT_EQ(moved.frameHashes[i], still.frameHashes[i]) << "frame " << i;
    EXPECT_NE(moved.frameHashes[before + 1], still.frameHashes[before + 1]);
  }
}
