// A flood of mouse motion (10,000 moves, what a fast mouse sends in a few seconds) followed
// by a key: every scene that pumps must get the key from its very next pump call, on the
// virtual queue and on the SDL platform's queue fed through SDL's own event queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "game/shop/WeaponLoadout.h"
#include "game/stage/Stage1.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/flow/SceneFixtures.h"
#include "tests/support/VirtualTimeQueue.h"

namespace {

constexpr int kMoves = 10000;

enum class Source { kVirtual, kSdl };

// The game's queue seen by the test: notes which pump call hands the awaited key over.
class KeyWatch final : public platform::MessageQueue {
 public:
  KeyWatch(platform::MessageQueue& inner, const Game& game) : inner_(inner), game_(game) {}
  bool Take(platform::Message& out) override {
    if (!inner_.Take(out)) return false;
    if (awaited_ && out.id == platform::kMsgKeyDown && static_cast<int>(out.wParam) == key_) {
      awaited_ = false;
      keyPump = game_.pumpCalls;
    }
    return true;
  }
  bool WaitFor(long timeoutMs) override { return inner_.WaitFor(timeoutMs); }
  void Post(const platform::Message& message) override { inner_.Post(message); }
  bool IsKeyDown(int key) const override { return inner_.IsKeyDown(key); }

  void Await(int key) {
    key_ = key;
    awaited_ = true;
    floodPump = game_.pumpCalls;
  }
  bool KeyTaken() const { return keyPump != 0; }
  // Pump calls from the flood to the key: 1 when the first call after the flood got it.
  uint64_t PumpCallsNeeded() const { return keyPump - floodPump; }

  uint64_t floodPump = 0, keyPump = 0;

 private:
  platform::MessageQueue& inner_;
  const Game& game_;
  int key_ = 0;
  bool awaited_ = false;
};

SDL_Keycode SdlKeyOf(int key) {
  switch (key) {
    case platform::kKeyReturn: return SDLK_RETURN;
    case platform::kKeyDown: return SDLK_DOWN;
    case platform::kKeyZ: return SDLK_z;
    default: return SDLK_UNKNOWN;
  }
}

struct SceneCase {
  const char* name;
  int key;
  std::function<void(GameHarness&)> prepare;  // data files, before the game is made
  std::function<bool(Game&)> run;
  // Whether the flood comes right after this presented frame (the scene waits for its key).
  std::function<bool(GameHarness&, size_t frame, const Picture& picture)> floodAfter;
  bool quitAfterKey;  // scenes that do not end on the key are ended by a quit
  std::function<void(GameHarness&, Game&, bool result)> check;
};

bool IsBlackAt(const Picture& frame, int x, int y) { return (frame.At(x, y) & 0x00FFFFFFu) == 0; }

// A story needs its message window and next-page mark; the script is story 1.
void WriteStory(GameHarness& h, const std::string& script) {
  fixtures::WritePicture(h.folder, "pict/message.png", 640, 190, fixtures::kGrey);
  fixtures::WritePicture(h.folder, "pict/next.png", 16, 16, fixtures::kWhite, 32);
  fixtures::WriteScript(h.folder, 1, script);
}

const SceneCase kScenes[] = {
    {"logo hold", platform::kKeyReturn,
     [](GameHarness& h) {
       fixtures::WritePicture(h.folder, "pict/hexalith.png", 640, 480, fixtures::kRed);
       fixtures::WritePicture(h.folder, "pict/title.png", 640, 480, fixtures::kBlue);
     },
     [](Game& g) { return g.LogoScene(); },
     [](GameHarness&, size_t, const Picture&) { return platform::ClockMs() >= 1000; },  // the fade-in's last frame
     false,
     [](GameHarness&, Game& g, bool result) {
       EXPECT_TRUE(result);
       EXPECT_EQ(g.scene, kSceneTitle);
       EXPECT_LT(platform::ClockMs(), 3500) << "the three-second hold was cut short";
     }},
    {"title", platform::kKeyReturn, [](GameHarness&) {}, [](Game& g) { return g.TitleScene(); },
     [](GameHarness&, size_t frame, const Picture&) { return frame == 2; }, false,
     [](GameHarness&, Game& g, bool result) {
       EXPECT_TRUE(result);
       EXPECT_EQ(g.scene, kSceneStory);
     }},
    {"story page", platform::kKeyReturn,
     [](GameHarness& h) { WriteStory(h, "<TALK>ユイ;次の頁へ。;\n"); },
     [](Game& g) { return g.StoryScene(); }, [](GameHarness&, size_t frame, const Picture&) { return frame == 2; },
     false,
     [](GameHarness&, Game& g, bool result) {
       EXPECT_TRUE(result);
       EXPECT_EQ(g.scene, kSceneStage);
     }},
    {"choice", platform::kKeyReturn,
     [](GameHarness& h) { WriteStory(h, "<BRANCH>2;\n<C>進む;A;\n<C>戻る;B;\n<A>\n"); },
     [](Game& g) { return g.StoryScene(); }, [](GameHarness&, size_t frame, const Picture&) { return frame == 2; },
     false,
     [](GameHarness& h, Game&, bool result) {
       EXPECT_TRUE(result);
       ASSERT_EQ(h.Seen<platform::ChoiceMade>().size(), 1u);
       EXPECT_EQ(h.Seen<platform::ChoiceMade>()[0].index, 0);
     }},
    {"stage", platform::kKeyZ, [](GameHarness&) {},
     [](Game& g) {
       soundBankRef = &g.soundBank;  // as the loading scene leaves it, for the ship's shots
       return g.RunStage();
     },
     [](GameHarness&, size_t frame, const Picture&) { return frame == 3; }, true,
     [](GameHarness& h, Game&, bool result) {
       EXPECT_FALSE(result);
       const auto played = h.Seen<platform::SoundPlayed>();
       EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const auto& s) { return s.slot == 101; }))
           << "weapon 1 fired on Z";
     }},
    {"continue menu", platform::kKeyReturn,
     [](GameHarness& h) {
       fixtures::WritePicture(h.folder, "pict/continue.png", 250, 100, fixtures::kBlue);
       fixtures::WritePicture(h.folder, "pict/gameover.png", 250, 100, fixtures::kGreen);
     },
     [](Game& g) { return g.RunStage(); },
     [](GameHarness& h, size_t, const Picture& p) {
       return h.Saw<platform::ShipDestroyed>() && !IsBlackAt(p, 300, 200);
     },
     false,
     [](GameHarness&, Game& g, bool result) {
       EXPECT_TRUE(result);
       EXPECT_EQ(g.scene, kSceneStage) << "continue was chosen";
     }},
    {"weapon shop", platform::kKeyDown, [](GameHarness&) {},
     [](Game& g) {
       WeaponLoadout loadout;
       return g.WeaponShop(loadout);
     },
     [](GameHarness&, size_t frame, const Picture&) { return frame == 2; }, true,
     [](GameHarness& h, Game&, bool result) {
       EXPECT_FALSE(result);
       const auto ops = fixtures::SoundOps(h);
       EXPECT_NE(std::find(ops.begin(), ops.end(), "play 102"), ops.end()) << "the cursor moved";
     }},
};

class MotionFlood : public testing::TestWithParam<Source> {};

}  // namespace

TEST_P(MotionFlood, EveryScenesKeyComesWithTheFirstPumpCallAfterTheFlood) {
  for (const SceneCase& c : kScenes) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<platform::SdlPlatform> sdl;  // made first, so that SDL outlives the game
    if (GetParam() == Source::kSdl) {
      sdl = std::make_unique<platform::SdlPlatform>();
      ASSERT_TRUE(sdl->ok()) << sdl->error();
    }
    GameHarness h;
    std::unique_ptr<VirtualTimeQueue> sdlQueue;
    if (sdl) sdlQueue = std::make_unique<VirtualTimeQueue>(sdl->queue, h.vp.clock);
    c.prepare(h);
    h.vp.joystick.attached = false;  // no stick reports between the flood and the key
    Game& game = h.MakeGame();
    fixtures::StartSound(h, {101, 102});
    KeyWatch watch(sdlQueue ? static_cast<platform::MessageQueue&>(*sdlQueue) : h.vp.queue, game);
    game.services.queue = &watch;
    h.vp.queue.QuitAt(400000);  // a safety net: a scene that never gets its key ends

    size_t frames = 0;
    bool flooded = false;
    h.vp.window.onPresent = [&](const Picture& picture) {
      const size_t frame = frames++;
      if (flooded) {
        if (c.quitAfterKey && watch.KeyTaken()) watch.PostQuit(0);
        return;
      }
      if (!c.floodAfter(h, frame, picture)) return;
      flooded = true;
      watch.Await(c.key);
      for (int i = 0; i < kMoves; ++i) {
        if (sdl) {
          SDL_Event e{};
          e.type = SDL_MOUSEMOTION;
          e.motion.x = i % 640;
          e.motion.y = i % 480;
          ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        } else {
          h.vp.queue.Post(platform::Message{platform::kMsgMouseMove, 0, 0, 0, i % 640, i % 480});
        }
      }
      if (sdl) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SdlKeyOf(c.key);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      } else {
        h.vp.queue.Post(platform::Message{platform::kMsgKeyDown, static_cast<uint64_t>(c.key), 0, 0, 0, 0});
      }
    };
    const bool result = c.run(game);
    ASSERT_TRUE(flooded);
    ASSERT_TRUE(watch.KeyTaken());
    EXPECT_EQ(watch.PumpCallsNeeded(), 1u);
    c.check(h, game, result);
  }
}

INSTANTIATE_TEST_SUITE_P(Queues, MotionFlood, testing::Values(Source::kVirtual, Source::kSdl),
                         [](const testing::TestParamInfo<Source>& info) {
                           return info.param == Source::kVirtual ? "VirtualPlatform" : "SdlDummyDriver";
                         });
