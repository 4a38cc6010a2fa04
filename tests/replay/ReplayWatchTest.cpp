// Watching a replay: the pace it keeps to, the controls, and the mark over what is shown. A
// record of a few frames, made here, is played by a stand-in for the game; the screen (its
// window, its keys and the real clock) is virtual, so real time is whatever the test says.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/replay/FrameHash.h"
#include "platform/replay/Player.h"
#include "platform/replay/ReplayLog.h"
#include "platform/replay/ReplayWatch.h"
#include "platform/replay/WatchPace.h"
#include "platform/virtual/VirtualPlatform.h"

namespace {

using platform::Picture;
using platform::replay::WatchPace;

constexpr int kFrames = 11;        // at recorded 0, 100, ... 1000 ms
constexpr long kFrameMs = 100;
constexpr int kF = 'F', kSpace = 0x20, kPeriod = 0xBE, kEscape = 0x1B;

Picture FrameNumber(int i) {
  Picture p;
  p.Create(640, 480, 24);
  platform::Fill(p, 0x102030u + static_cast<uint32_t>(i) * 0x050505u);
  return p;
}

// As a format-2 record keeps it.
uint64_t RecordedHash(const Picture& p) { return platform::replay::FrameHash(p, 2); }

std::string HashText(const Picture& p) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(RecordedHash(p)));
  return text;
}

platform::replay::ReplayRecord FewFrames() {
  std::string text = "kestran-replay 2\ndriver stage\nevents\n";
  for (int i = 0; i < kFrames; ++i)
    text += "now " + std::to_string(i * kFrameMs) + "\npresent " + HashText(FrameNumber(i)) + " 1\n";
  text += "end\n";
  platform::replay::ReplayRecord record;
  std::string error;
  EXPECT_TRUE(platform::replay::ParseReplayBytes(text, record, error)) << error;
  return record;
}

struct Left {};

// The sound device's holds, and nothing else of it.
struct HoldLog final : platform::AudioDevice {
  std::vector<bool> holds;
  bool Open(int) override { return true; }
  void Close() override {}
  platform::AudioChunk* LoadFile(const std::string&) override { return nullptr; }
  platform::AudioChunk* LoadMemory(const uint8_t*, size_t) override { return nullptr; }
  void FreeChunk(platform::AudioChunk*) override {}
  bool PlayChannel(int, platform::AudioChunk*, int, bool) override { return false; }
  void HaltChannel(int) override {}
  void HaltAll() override {}
  bool IsPlaying(int) override { return false; }
  void Hold(bool held) override { holds.push_back(held); }
};

// The screen of a watch, on a clock of its own, and a stand-in game that reads the clock and
// presents each frame as the record has it.
struct Watching : ::testing::Test {
  platform::VirtualClock real;
  platform::VirtualJoystick stick;
  platform::VirtualQueue keys{real, stick};
  platform::VirtualWindow screen{keys};
  platform::replay::Player player{FewFrames()};
  std::vector<long> gameFramesAt;  // real time at which each game frame was shown
  std::vector<Picture> gameFrames;
  HoldLog sound;

  // Real time moves only while the watch waits, not when it finds no key.
  void SetUp() override { keys.idleStepMs = 0; }
  void Press(long ms, int key) {
    keys.KeyDownAt(ms, key);
    keys.KeyUpAt(ms + 1, key);
  }
  // Plays the record; false when the viewer left.
  bool Play() {
    platform::replay::ReplayWatch watch(player, keys, screen, real);
    watch.onLeave = [] { throw Left{}; };
    watch.sound = &sound;
    player.Install();
    const platform::Services game = player.services();
    bool played = true;
    try {
      for (int i = 0; i < kFrames; ++i) {
        platform::ProcessClock().NowMs();
        gameFrames.push_back(FrameNumber(i));
        game.window->Present(gameFrames.back());
        gameFramesAt.push_back(real.NowMs());
      }
    } catch (const Left&) {
      played = false;
    }
    player.Uninstall();
    return played;
  }
};

TEST_F(Watching, KeepsTheRecordedPaceAndGoesFourTimesAsFastAfterF) {
  Press(500, kF);
  ASSERT_TRUE(Play());
  EXPECT_EQ(player.Finish(), 0);  // every frame the game drew hashed as recorded
  EXPECT_EQ(gameFramesAt, (std::vector<long>{0, 100, 200, 300, 400, 500, 525, 550, 575, 600, 625}));
}

TEST_F(Watching, PauseHoldsTheRecordedClockAndTheSoundAndAStepShowsExactlyOneFrame) {
  Press(250, kSpace);
  Press(1000, kPeriod);
  Press(2000, kSpace);
  ASSERT_TRUE(Play());
  EXPECT_EQ(player.Finish(), 0);
  // Frame 3 is the step; frame 4 waits for the resume, then the pace goes on from there.
  EXPECT_EQ(gameFramesAt, (std::vector<long>{0, 100, 200, 1000, 2000, 2100, 2200, 2300, 2400, 2500, 2600}));
  // The screen also showed the paused frame again with the pause's mark, and the stepped frame
  // again with the speed's when play resumed.
  EXPECT_EQ(screen.frameTimes.size(), static_cast<size_t>(kFrames) + 2);
  EXPECT_EQ(sound.holds, (std::vector<bool>{true, false})) << "the sound is held while paused";
}

TEST_F(Watching, TheMarkIsOnWhatTheScreenShowsNeverOnTheGamesFrame) {
  ASSERT_TRUE(Play());
  EXPECT_EQ(player.Finish(), 0);
  ASSERT_EQ(screen.frameHashes.size(), static_cast<size_t>(kFrames));
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_EQ(HashText(gameFrames[i]), HashText(FrameNumber(i))) << "the game's frame " << i << " was drawn on";
    EXPECT_NE(screen.frameHashes[i], platform::VirtualWindow::Hash(gameFrames[i])) << "frame " << i << " unmarked";
  }
  // The mark sits in the top right corner; the rest of the frame is the game's.
  const Picture& shown = screen.lastFrame;
  EXPECT_EQ(shown.At(10, 470), gameFrames.back().At(10, 470));
  EXPECT_NE(shown.At(630, 10), gameFrames.back().At(630, 10));
}

TEST_F(Watching, EscapeAndClosingTheWindowLeave) {
  for (bool close : {false, true}) {
    platform::VirtualClock clock;
    platform::VirtualQueue queue{clock, stick};
    platform::VirtualWindow window{queue};
    queue.idleStepMs = 0;
    platform::replay::Player again{FewFrames()};
    if (close) queue.CloseAt(350);
    else queue.KeyDownAt(350, kEscape);
    platform::replay::ReplayWatch watch(again, queue, window, clock);
    bool left = false;
    watch.onLeave = [&] {
      left = true;
      throw Left{};
    };
    again.Install();
    try {
      for (int i = 0; i < kFrames; ++i) {
        platform::ProcessClock().NowMs();
        again.services().window->Present(FrameNumber(i));
      }
    } catch (const Left&) {
    }
    again.Uninstall();
    EXPECT_TRUE(left) << (close ? "closing" : "Escape");
    EXPECT_EQ(again.frames(), 4u) << "frames 0 to 3 are due before the viewer leaves at 350 ms";
  }
}

TEST(WatchPace, SpeedsDivideTheRecordedTimeAndALagIsNotCaughtUp) {
  WatchPace pace;
  EXPECT_EQ(pace.WaitBefore(1000, 50), 0);  // the first reading sets the pace going
  EXPECT_EQ(pace.WaitBefore(2000, 50), 1000);
  pace.NextSpeed(50);
  EXPECT_EQ(pace.speed(), 4);
  // The recorded clock had come to 1000 when the speed changed: four recorded seconds more
  // take one real one.
  EXPECT_EQ(pace.WaitBefore(5000, 50), 1000);
  EXPECT_EQ(pace.WaitBefore(5000, 1050), 0);
  pace.NextSpeed(1050);
  EXPECT_EQ(pace.WaitBefore(13000, 1050), 1000);  // 8×
  pace.NextSpeed(1050);
  EXPECT_EQ(pace.speed(), 1);
  // Far behind (the machine was busy): the pace goes on from here, without a rush.
  EXPECT_EQ(pace.WaitBefore(13000, 60000), 0);
  EXPECT_EQ(pace.WaitBefore(13500, 60000), 500);
  // Paused, every reading is held, however late; a step lets readings through until a frame.
  pace.TogglePause(60000);
  EXPECT_EQ(pace.WaitBefore(13500, 99000), WatchPace::kHeld);
  pace.Step();
  EXPECT_EQ(pace.WaitBefore(13520, 99000), 0);
  pace.Shown();
  EXPECT_EQ(pace.WaitBefore(13540, 99000), WatchPace::kHeld);
  pace.TogglePause(99000);
  EXPECT_EQ(pace.WaitBefore(13540, 99000), 0);
  EXPECT_EQ(pace.WaitBefore(13640, 99000), 100);
}

}  // namespace
