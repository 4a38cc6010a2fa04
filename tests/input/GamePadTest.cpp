// Pads on SDL's dummy driver: a virtual pad with a hat, first unknown to SDL (read raw),
// then made known by a mapping string whose face buttons lie elsewhere than the raw ones,
// and plugged in again.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/flow/SceneFixtures.h"
#include "tests/stage/StageTestSupport.h"
#include "tests/support/VirtualTimeQueue.h"

namespace {

// Raw layout of the test pad: buttons 0..3, stick on axes 0 and 1, cross key on hat 0.
// The mapping makes raw 2 the south button, raw 0 the east one and raw 3 the west one.
constexpr int kRawSouth = 2, kRawEast = 0, kRawWest = 3;
constexpr const char* kMapping =
    ",KESTRAN test pad,a:b2,b:b0,x:b3,y:b1,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,leftx:a0,lefty:a1,";

class GamePad : public testing::Test {
 protected:
  void SetUp() override {
    sdl = std::make_unique<platform::SdlPlatform>();
    ASSERT_TRUE(sdl->ok()) << sdl->error();
    platform::InstallMessageBoxSink(&harness.vp.messages);  // the SDL platform put its own in
    if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
    ASSERT_TRUE(sdl->joystick.Capture());
    PlugIn();
    ASSERT_FALSE(SDL_IsGameController(index)) << "SDL already knows the test pad";
  }
  void TearDown() override {
    Unplug();
    sdl.reset();
  }

  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.nhats = 1;
    desc.vendor_id = 0x4B45;
    desc.product_id = 0x5354;
    desc.name = "KESTRAN test pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Drain();  // the game takes the pad up
  }
  void Unplug() {
    if (pad) SDL_JoystickClose(pad);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    pad = nullptr;
    index = -1;
    Drain();
  }
  // Gives SDL the pad's mapping, as a player's SDL_GAMECONTROLLERCONFIG would, and plugs the
  // pad in again: the game now reads it through the game-controller layer.
  void MakeKnown() {
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad), guid, sizeof guid);
    ASSERT_GE(SDL_GameControllerAddMapping((std::string(guid) + kMapping).c_str()), 0) << SDL_GetError();
    Unplug();
    PlugIn();
    ASSERT_TRUE(sdl->joystick.known());
  }
  // Lets SDL take up the pad's new state (and its events) through the queue.
  void Drain() {
    platform::Message m;
    while (sdl->queue.Take(m)) {
    }
  }
  void Press(int rawButton, bool down = true) {
    SDL_JoystickSetVirtualButton(pad, rawButton, down ? SDL_PRESSED : SDL_RELEASED);
    Drain();
  }
  void Hat(Uint8 value) {
    SDL_JoystickSetVirtualHat(pad, 0, value);
    Drain();
  }
  platform::JoystickState Read() {
    platform::JoystickState state;
    EXPECT_TRUE(sdl->joystick.Read(state));
    return state;
  }

  GameHarness harness;  // a temporary game folder and the virtual clock
  std::unique_ptr<platform::SdlPlatform> sdl;
  int index = -1;
  SDL_Joystick* pad = nullptr;
};

}  // namespace

TEST_F(GamePad, UnknownPadsReadRawAndAMappingMakesThemReadByPosition) {
  // Unknown: raw buttons 0..2 are buttons 1..3, the hat is not read.
  Press(0);
  Hat(SDL_HAT_RIGHT);
  platform::JoystickState s = Read();
  EXPECT_EQ(s.buttons, 1u);
  EXPECT_EQ(s.x, 32768u);
  Press(0, false);
  Hat(SDL_HAT_CENTERED);

  MakeKnown();
  struct Case {
    const char* name;
    int rawButton;  // -1: none
    Uint8 hat;
    Sint16 stickX, stickY;
    platform::JoystickState expected;
  };
  const Case cases[] = {
      {"south is button 1", kRawSouth, SDL_HAT_CENTERED, 0, 0, {32768, 32768, 1}},
      {"east is button 2", kRawEast, SDL_HAT_CENTERED, 0, 0, {32768, 32768, 2}},
      {"west is button 3", kRawWest, SDL_HAT_CENTERED, 0, 0, {32768, 32768, 4}},
      {"north is none of them", 1, SDL_HAT_CENTERED, 0, 0, {32768, 32768, 0}},
      {"cross key right and up: the axis ends", -1, SDL_HAT_RIGHTUP, 0, 0, {65535, 0, 0}},
      {"cross key left and down", -1, SDL_HAT_LEFTDOWN, 0, 0, {0, 65535, 0}},
      {"cross key over the stick", -1, SDL_HAT_LEFT, 20000, -20000, {0, 12768, 0}},
      {"left stick", -1, SDL_HAT_CENTERED, -32768, 32767, {0, 65535, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rawButton >= 0) SDL_JoystickSetVirtualButton(pad, c.rawButton, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(pad, 0, c.hat);
    SDL_JoystickSetVirtualAxis(pad, 0, c.stickX);
    SDL_JoystickSetVirtualAxis(pad, 1, c.stickY);
    Drain();
    s = Read();
    EXPECT_EQ(s.x, c.expected.x);
    EXPECT_EQ(s.y, c.expected.y);
    EXPECT_EQ(s.buttons, c.expected.buttons);
    if (c.rawButton >= 0) SDL_JoystickSetVirtualButton(pad, c.rawButton, SDL_RELEASED);
  }
}

TEST_F(GamePad, FaceButtonsArriveAsButtonMessages) {
  MakeKnown();
  SDL_JoystickSetVirtualButton(pad, kRawSouth, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, 1, SDL_PRESSED);  // north: not one of the game's
  std::vector<platform::Message> taken;
  platform::Message m;
  while (sdl->queue.Take(m))
    if (m.id != platform::kMsgJoy1Move) taken.push_back(m);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0], (platform::Message{platform::kMsgJoy1ButtonDown, 1, 0, 0, 0, 0}));
}

TEST_F(GamePad, TheCrossKeyMovesTheTitleCursorOnce) {
  MakeKnown();
  fixtures::WritePicture(harness.folder, "pict/title.png", 640, 480, fixtures::kGrey);
  fixtures::WritePicture(harness.folder, "pict/load.png", 20, 12, fixtures::kGreen);
  Game& game = harness.MakeGame();
  VirtualTimeQueue queue(sdl->queue, harness.vp.clock);
  game.services.queue = &queue;
  game.services.joystick = &sdl->joystick;
  Hat(SDL_HAT_DOWN);  // held down for the whole scene: the latch lets it move once
  harness.vp.window.onPresent = [&](const Picture&) {
    if (harness.vp.clock.NowMs() >= 1000) queue.PostQuit(0);
  };
  EXPECT_FALSE(game.TitleScene());
  EXPECT_TRUE(fixtures::IsFull(harness.vp.window.lastFrame.At(277, 308) & 0xFFFFFF, fixtures::kGreen))
      << "the second item, load, is lit";
}

TEST_F(GamePad, TheCrossKeyMovesTheShipAndFaceButtonsFireWeaponsOneToThree) {
  MakeKnown();
  {
    StageWorld w;
    w.game.services.joystick = &sdl->joystick;
    Hat(SDL_HAT_RIGHTDOWN);
    w.game.ReadInput(w.input);
    w.Control();
    EXPECT_EQ(w.ship.x, 6);
    EXPECT_EQ(w.ship.y, 246);
    Hat(SDL_HAT_CENTERED);
  }
  struct Case {
    int rawButton;
    int shotKind;  // weapons 1, 7 and 4 sit on the ship's three buttons
  };
  for (const Case& c : {Case{kRawSouth, kShotMachineGun}, Case{kRawEast, kShotBeam}, Case{kRawWest, kShotBomb}}) {
    SCOPED_TRACE(c.rawButton);
    StageWorld w;
    w.game.services.joystick = &sdl->joystick;
    Press(c.rawButton);
    w.game.ReadInput(w.input);
    w.Control();
    EXPECT_EQ(w.CountShots(c.shotKind), static_cast<int>(w.playerShots.size()));
    EXPECT_GT(w.playerShots.size(), 0u);
    Press(c.rawButton, false);
  }
}
