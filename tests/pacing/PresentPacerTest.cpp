#include "platform/sdl/PresentPacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::PresentPacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using Mode = PresentPacer::Mode;

namespace {

// A game that presents `frames` frames, each `work` after the last one came back, through
// a renderer whose present takes `present` (about a refresh period with working vsync,
// next to nothing without), holding each frame back as the pacer says. Returns the times
// the frames went out.
std::vector<PresentPacer::Time> Play(PresentPacer& pacer, int frames, PresentPacer::Duration work,
                                     PresentPacer::Duration present, PresentPacer::Time& now) {
  std::vector<PresentPacer::Time> out;
  for (int i = 0; i < frames; ++i) {
    now += work;
    now = std::max(now, pacer.PresentAt(now));
    out.push_back(now);
    const PresentPacer::Time called = now;
    now += present;
    pacer.Presented(called, now);
  }
  return out;
}

}  // namespace

TEST(PresentPacer, LearnsFromTheFirstQuickPresentsWhetherVsyncHolds) {
  const struct {
    const char* what;
    bool requested;
    PresentPacer::Duration present;
    Mode learnt;
  } cases[] = {
      {"presents that wait for the refresh", true, microseconds(16000), Mode::kVsync},
      {"vsync accepted but not kept (a virtual X server)", true, microseconds(800), Mode::kTimed},
      {"no vsync from the renderer", false, microseconds(16000), Mode::kTimed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PresentPacer pacer;
    pacer.Start(60, c.requested);
    PresentPacer::Time now{};
    Play(pacer, PresentPacer::kProbeFrames, microseconds(200), c.present, now);
    if (c.requested) {
      EXPECT_EQ(pacer.mode(), Mode::kProbing);  // one sample short
    }
    Play(pacer, 1, microseconds(200), c.present, now);
    EXPECT_EQ(pacer.mode(), c.learnt);
  }
  // A driver that queues a couple of frames before its presents start to wait.
  PresentPacer pacer;
  pacer.Start(60, true);
  PresentPacer::Time now{};
  Play(pacer, 3, microseconds(200), microseconds(300), now);
  Play(pacer, PresentPacer::kProbeFrames - 2, microseconds(200), microseconds(16600), now);
  EXPECT_EQ(pacer.mode(), Mode::kVsync);
}

TEST(PresentPacer, AGameSlowerThanTheDisplayTellsNothingAndIsNeverHeldBack) {
  PresentPacer pacer;
  pacer.Start(60, true);
  PresentPacer::Time now{};
  const auto sent = Play(pacer, 50, milliseconds(30), microseconds(500), now);
  EXPECT_EQ(pacer.mode(), Mode::kProbing);
  for (size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i] - sent[i - 1], microseconds(30500));
}

TEST(PresentPacer, WithoutVsyncFramesGoOutOncePerRefreshOnAFixedBeat) {
  for (int hz : {60, 75, 0}) {
    SCOPED_TRACE(hz);
    PresentPacer pacer;
    pacer.Start(hz, false);
    const PresentPacer::Duration period = pacer.period();
    EXPECT_NEAR(std::chrono::duration<double>(period).count(), 1.0 / (hz ? hz : 60), 1e-6);
    PresentPacer::Time now{};
    // A game that would draw a frame every 0.2 ms; the present itself takes 1 ms.
    const auto sent = Play(pacer, 30, microseconds(200), milliseconds(1), now);
    for (size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i] - sent[i - 1], period) << "frame " << i;
    // A frame late by more than a period starts the beat afresh instead of a burst.
    now += 3 * period;
    const auto late = Play(pacer, 3, microseconds(200), milliseconds(1), now);
    EXPECT_EQ(late[1] - late[0], period);
    EXPECT_EQ(late[2] - late[1], period);
  }
}

TEST(PresentPacer, WithVsyncTheRendererAloneSetsThePace) {
  PresentPacer pacer;
  pacer.Start(60, true);
  PresentPacer::Time now{};
  Play(pacer, PresentPacer::kProbeFrames + 1, microseconds(100), microseconds(16600), now);
  ASSERT_EQ(pacer.mode(), Mode::kVsync);
  for (int i = 0; i < 5; ++i) {
    now += microseconds(100);
    EXPECT_EQ(pacer.PresentAt(now), now);
    pacer.Presented(now, now + microseconds(16600));
    now += microseconds(16600);
  }
}

// A frame not sent (the screen already shows it) still takes its turn: the game goes no
// faster on a still screen, with vsync or without.
TEST(PresentPacer, SkippedFramesKeepThePace) {
  for (bool vsync : {true, false}) {
    SCOPED_TRACE(vsync ? "vsync" : "timed");
    PresentPacer pacer;
    pacer.Start(60, vsync);
    PresentPacer::Time now{};
    Play(pacer, PresentPacer::kProbeFrames + 2, microseconds(100), vsync ? microseconds(16000) : microseconds(100),
         now);
    ASSERT_EQ(pacer.mode(), vsync ? Mode::kVsync : Mode::kTimed);
    PresentPacer::Time last = now;
    for (int i = 0; i < 5; ++i) {
      now += microseconds(100);  // the game's own work for the frame
      now = std::max(now, pacer.SkipUntil(now));
      pacer.Skipped(now);
      EXPECT_GE(now - last, pacer.period() - microseconds(200)) << "skipped frame " << i;
      EXPECT_LE(now - last, pacer.period() + microseconds(200)) << "skipped frame " << i;
      last = now;
    }
  }
}
