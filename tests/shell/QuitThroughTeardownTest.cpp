// Every way out of the game comes back through the window's loop to main, so the teardown
// runs: the screen gets its mode back, the sound bank shuts down. On the virtual platform,
// with small music files of our own so that loading pumps as it does with the real ones.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <memory>

#include "game/resources/Resources.h"
#include "game/shell/GameWindow.h"
#include "tests/flow/SceneFixtures.h"
#include "tests/sound/SoundFixtures.h"

using platform::Message;

namespace {

bool Saw(const GameHarness& h, const platform::RunEvent& event) {
  return std::find(h.events.begin(), h.events.end(), event) != h.events.end();
}

void WriteGameData(GameHarness& h) {
  const auto music = soundtest::Scrambled(soundtest::SineOgg({.seconds = 0.1}));
  for (const char* name : {"stage1", "op", "message01", "boss1"})
    soundtest::WriteFile(h.folder / "music" / (std::string(name) + ".ogg"), music);
  const auto effect = soundtest::SineWave(1, 22050, 0.05);
  for (int n = 1; n <= 10; ++n)
    soundtest::WriteFile(h.folder / "music" / ("effect" + std::to_string(n) + ".wav"), effect);
  fixtures::WritePicture(h.folder, "pict/hexalith.png", 640, 480, fixtures::kRed);
  fixtures::WritePicture(h.folder, "pict/title.png", 640, 480, fixtures::kBlue);
  fixtures::WritePicture(h.folder, "pict/message.png", 640, 190, fixtures::kGrey);
  fixtures::WritePicture(h.folder, "pict/next.png", 16, 16, fixtures::kWhite, 32);
  fixtures::WriteScript(h.folder, 1, "<TALK>ユイ;閉じないで。;\n");
}

// The program after its window is up: the start timer's message, then the window's loop.
int RunProgram(Game& game) {
  game.services.queue->Post(Message{platform::kMsgTimer, kStartTimerId, 0, 0, 0, 0});
  return RunWindowLoop(game);
}

}  // namespace

TEST(QuitThroughTeardown, ClosingWhileLoadingInFullScreenGivesTheScreenBackAndStopsTheSound) {
  soundtest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  GameHarness h;
  WriteGameData(h);
  h.vp.joystick.attached = false;
  int code = -1;
  {
    Game game(h.vp.services());
    BackBuffer().Create(640, 480, 24);
    game.HandleWindowMessage(Message{platform::kMsgCommand, kCmdFullScreen1, 0, 0, 0, 0});
    ASSERT_TRUE(game.fullScreen1On);
    ASSERT_EQ(h.vp.window.displayMode.width, 640);
    h.vp.window.onPresent = [&](const Picture&) {
      if (h.vp.window.frameHashes.size() == 2) h.vp.queue.Post(Message{platform::kMsgClose, 0, 0, 0, 0, 0});
    };
    code = RunProgram(game);
    EXPECT_EQ(h.vp.window.displayLog.back(), "form exclusive") << "the screen is still changed until the end";
    EXPECT_TRUE(game.soundBank.HasSound(0)) << "loading had begun";
    EXPECT_FALSE(game.soundBank.HasSound(100)) << "and went no further";
  }
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(h.vp.audio.open());
  EXPECT_EQ(h.vp.window.displayLog.back(), "restore 1920x1080x32");
  EXPECT_EQ(h.vp.window.displayMode, h.vp.window.desktopMode);
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the sound bank closed its output";
  EXPECT_FALSE(Saw(h, platform::SceneChanged{"Logo"})) << "no scene started after loading";
  EXPECT_TRUE(h.vp.messages.texts.empty());
}

// A close (or the menu's exit) can be any of the five messages of a pump call. As the fifth
// it leaves the scene to draw and present once more, into a window already closed: that
// is no drawing failure to tell the player about.
TEST(QuitThroughTeardown, AWayOutAsAnyMessageOfAPumpEndsEveryScenePlainly) {
  soundtest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  struct Way {
    const char* name;
    Message message;
  };
  const Way ways[] = {{"close", Message{platform::kMsgClose, 0, 0, 0, 0, 0}},
                      {"menu exit", Message{platform::kMsgCommand, kCmdExit, 0, 0, 0, 0}}};
  for (const char* scene : {"Loading", "Logo", "Title", "Prologue", "Story", "Stage"}) {
    for (const Way& way : ways) {
      // The menu's exit closes the window as a close does: the fifth place is the one to try.
      for (int position = way.message.id == platform::kMsgClose ? 1 : 5; position <= 5; ++position) {
        SCOPED_TRACE(testing::Message() << scene << ", " << way.name << " as message " << position);
        GameHarness h;
        WriteGameData(h);
        h.vp.joystick.attached = false;  // no stick reports among the five
        {
          Game game(h.vp.services());
          BackBuffer().Create(640, 480, 24);
          if (std::string(scene) != "Loading") {
            for (int id = kSceneLogo; id <= kSceneReserved; ++id)
              if (scene == std::string(SceneName(id))) game.startScene = id;
          }
          size_t framesInScene = 0;
          bool sent = false;
          h.vp.window.onPresent = [&](const Picture&) {
            if (sent || !Saw(h, platform::SceneChanged{scene})) return;
            if (++framesInScene < 2) return;
            for (int i = 1; i < position; ++i) h.vp.queue.Post(Message{platform::kMsgMouseUp, 0, 0, 0, i, 0});
            h.vp.queue.Post(way.message);
            sent = true;
          };
          h.vp.queue.QuitAt(600000);  // a safety net: never reached
          EXPECT_EQ(RunProgram(game), 0);
          EXPECT_TRUE(sent);
          EXPECT_FALSE(h.vp.window.open);
          EXPECT_LT(platform::ClockMs(), 600000);
          EXPECT_TRUE(h.vp.messages.texts.empty()) << h.vp.messages.texts.front();
          EXPECT_TRUE(h.vp.audio.open()) << "the way out came back to main with the bank still open";
          h.vp.window.onPresent = nullptr;
        }
        // The game's teardown: the sound bank closed its output.
        EXPECT_FALSE(h.vp.audio.open());
      }
    }
  }
}
