// A machine with no sound device (nothing plugged in, the sound server down): the game says
// so at start, and once more when it first has something to play, then plays on in silence,
// instead of stopping at every cursor move, page and shot with a box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/resources/Resources.h"
#include "tests/support/GameHarness.h"

TEST(NoSoundDevice, TheTitleAStoryPageAndAStageSecondShowOneBoxInAll) {
  if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
  GameHarness h;
  ASSERT_TRUE(h.UseBuiltData());
  h.vp.audio.failOpen = true;
  h.vp.joystick.attached = false;
  h.vp.queue.idleStepMs = 50;  // a coarse virtual machine: fewer frames, the same game
  Game& game = h.MakeGame();

  // The player: at the title Down, Up (two cursor sounds) and Enter (the selection sound);
  // in the story an Enter every second, with message skip on; in the stage its music, then
  // a second of machine-gun fire after the sortie, then the window is closed.
  std::string scene;
  long stageStart = -1;
  std::function<void(long)> enterEverySecond = [&](long ms) {
    h.vp.queue.At(ms, [&, ms] {
      if (scene != "Story") return;
      h.vp.queue.KeyDownAt(ms, platform::kKeyReturn);
      h.vp.queue.KeyUpAt(ms + 50, platform::kKeyReturn);
      enterEverySecond(ms + 1000);
    });
  };
  h.vp.window.onPresent = [&](const Picture&) {
    const auto changes = h.Seen<platform::SceneChanged>();
    if (changes.empty() || changes.back().scene == scene) return;
    scene = changes.back().scene;
    const long now = h.vp.clock.NowMs();
    if (scene == "Title") {
      h.vp.queue.KeyDownAt(now + 300, platform::kKeyDown);
      h.vp.queue.KeyUpAt(now + 350, platform::kKeyDown);
      h.vp.queue.KeyDownAt(now + 600, platform::kKeyUp);
      h.vp.queue.KeyUpAt(now + 650, platform::kKeyUp);
      h.vp.queue.KeyDownAt(now + 900, platform::kKeyReturn);
      h.vp.queue.KeyUpAt(now + 950, platform::kKeyReturn);
    } else if (scene == "Story") {
      enterEverySecond(now + 1000);
    } else if (scene == "Stage") {
      stageStart = now;
      h.vp.queue.KeyDownAt(now + 5500, platform::kKeyZ);
      h.vp.queue.KeyUpAt(now + 6500, platform::kKeyZ);
      h.vp.queue.CommandAt(now + 7000, kCmdExit);
    }
  };
  h.vp.clock.Set(500);  // the one-shot start timer
  h.vp.queue.CommandAt(600, kCmdMessageSkip);
  h.vp.queue.QuitAt(600000);  // a player who never gets to the stage gives up
  game.Run(BackBuffer());

  std::vector<std::string> scenes;
  for (const auto& change : h.Seen<platform::SceneChanged>())
    if (scenes.empty() || scenes.back() != change.scene) scenes.push_back(change.scene);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Logo", "Title", "Story", "Stage"}));
  ASSERT_GE(stageStart, 0);
  EXPECT_GE(h.vp.clock.NowMs(), stageStart + 7000) << "the stage ran on to the end of its second of fire";
  // The start's two messages, as ever, then one for all that could not be played.
  EXPECT_EQ(h.vp.messages.texts, (std::vector<std::string>{"DirectX Musicの初期化に失敗しました。",
                                                           "サウンドの初期化に失敗しました。",
                                                           "DirectX Musicの初期化が出来ていません。"}));
}
