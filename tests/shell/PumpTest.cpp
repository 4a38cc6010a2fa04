// The message pump and the held input the scenes read, on the virtual platform.
#include <gtest/gtest.h>

#include "game/resources/Resources.h"
#include "tests/support/GameHarness.h"

using platform::Message;

namespace {

// An ordinary message that waits as it came (mouse moves would be merged while waiting).
Message Ordinary(int n) { return Message{platform::kMsgMouseUp, 0, 0, 0, n, 0}; }
Message KeyDown(int key, uint32_t modifiers = 0) {
  return Message{platform::kMsgKeyDown, static_cast<uint64_t>(key), 0, modifiers, 0, 0};
}

// The messages still waiting, taken without the pump.
std::vector<Message> Remaining(platform::VirtualQueue& q) {
  std::vector<Message> left;
  Message m;
  while (q.Take(m)) left.push_back(m);
  return left;
}

// A game whose joystick sends nothing, so that only the test's messages arrive.
Game& QuietGame(GameHarness& h) {
  Game& game = h.MakeGame();
  h.vp.joystick.Release();
  return game;
}

}  // namespace

TEST(MessagePump, EmptyQueueLeavesAnAllZeroRecord) {
  GameHarness h;
  Game& game = QuietGame(h);
  Message m{platform::kMsgKeyDown, 1, 2, 3, 4, 5};
  EXPECT_TRUE(game.PumpMessages(m));
  EXPECT_EQ(m, Message{});
}

TEST(MessagePump, DrainsABurstFiveAtATimeAndStopsAtKeyDowns) {
  GameHarness h;
  Game& game = QuietGame(h);
  for (int i = 1; i <= 12; ++i) h.vp.queue.Post(Ordinary(i));
  Message m;
  ASSERT_TRUE(game.PumpMessages(m));
  EXPECT_EQ(m.x, 5);
  ASSERT_TRUE(game.PumpMessages(m));
  EXPECT_EQ(m.x, 10);
  ASSERT_TRUE(game.PumpMessages(m));
  EXPECT_EQ(m.x, 12);

  // A key-down ends the call even as the first message; what follows stays queued.
  h.vp.queue.Post(KeyDown(platform::kKeyReturn));
  h.vp.queue.Post(Ordinary(1));
  h.vp.queue.Post(Ordinary(2));
  ASSERT_TRUE(game.PumpMessages(m));
  EXPECT_TRUE(platform::IsFreshKeyDown(m, platform::kKeyReturn));
  EXPECT_EQ(Remaining(h.vp.queue).size(), 2u);

  // After two ordinary ones, a key-down or any joystick message ends the call; a key-up is
  // an ordinary message.
  const struct {
    const char* name;
    Message message;
    bool stops;
  } cases[] = {
      {"key down", KeyDown(platform::kKeyZ), true},
      {"stick 1 moved", Message{platform::kMsgJoy1Move, 0, 0, 0, 0, 0}, true},
      {"stick 1 button down", Message{platform::kMsgJoy1ButtonDown, 1, 0, 0, 0, 0}, true},
      {"stick 2 button down", Message{platform::kMsgJoy2ButtonDown, 1, 0, 0, 0, 0}, true},
      {"stick 1 button up", Message{platform::kMsgJoy1ButtonUp, 1, 0, 0, 0, 0}, true},
      {"stick 2 button up", Message{platform::kMsgJoy2ButtonUp, 1, 0, 0, 0, 0}, true},
      {"key up", Message{platform::kMsgKeyUp, platform::kKeyZ, 0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.vp.queue.Post(Ordinary(1));
    h.vp.queue.Post(Ordinary(2));
    h.vp.queue.Post(c.message);
    h.vp.queue.Post(Ordinary(3));
    h.vp.queue.Post(Ordinary(4));
    ASSERT_TRUE(game.PumpMessages(m));
    if (c.stops) {
      EXPECT_EQ(m.id, c.message.id);
      EXPECT_EQ(Remaining(h.vp.queue).size(), 2u);
    } else {
      EXPECT_EQ(m, Ordinary(4));  // five ordinary messages taken
      EXPECT_TRUE(Remaining(h.vp.queue).empty());
    }
  }
}

TEST(MessagePump, AcceleratorsRunAsCommandsAndReachNoScene) {
  struct Case {
    const char* name;
    int key;
    uint32_t modifiers;
    bool messageSkip, fullScreen1, fullScreen2, aboutBox;
  };
  const Case cases[] = {
      {"F1", platform::kKeyF1, 0, true, false, false, false},
      {"Escape", platform::kKeyEscape, 0, false, true, false, false},
      {"Shift+Escape", platform::kKeyEscape, platform::kModShift, false, false, true, false},
      {"Alt+/", platform::kKeySlash, platform::kModAlt, false, false, false, true},
      {"Alt+?", platform::kKeySlash, platform::kModAlt | platform::kModShift, false, false, false, true},
      // The table matches Ctrl too: with it held these are ordinary keys for the scene.
      {"Ctrl+F1", platform::kKeyF1, platform::kModControl, false, false, false, false},
      {"Ctrl+Escape", platform::kKeyEscape, platform::kModControl, false, false, false, false},
      {"Ctrl+Shift+Escape", platform::kKeyEscape, platform::kModControl | platform::kModShift, false, false, false, false},
      {"Ctrl+Alt+/", platform::kKeySlash, platform::kModControl | platform::kModAlt, false, false, false, false},
      {"Alt+F1", platform::kKeyF1, platform::kModAlt, false, false, false, false},
      {"Alt+Escape", platform::kKeyEscape, platform::kModAlt, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    Game& game = QuietGame(h);
    const Message key = KeyDown(c.key, c.modifiers);
    h.vp.queue.Post(key);
    Message m;
    ASSERT_TRUE(game.PumpMessages(m));
    const bool command = c.messageSkip || c.fullScreen1 || c.fullScreen2 || c.aboutBox;
    EXPECT_EQ(m, command ? Message{} : key) << "an accelerator reaches no scene; any other key does";
    EXPECT_EQ(game.messageSkip, c.messageSkip);
    EXPECT_EQ(game.fullScreen1On, c.fullScreen1);
    EXPECT_EQ(game.fullScreen2On, c.fullScreen2);
    ASSERT_EQ(h.vp.window.dialogs.size(), c.aboutBox ? 1u : 0u);
    if (c.aboutBox) {
      EXPECT_EQ(h.vp.window.dialogs[0].caption, "バージョン情報");
    }
  }
}

TEST(MessagePump, QuitIsPostedAgainForTheOuterLoop) {
  GameHarness h;
  Game& game = QuietGame(h);
  h.vp.queue.Post(Ordinary(1));
  h.vp.queue.PostQuit(0);
  Message m;
  EXPECT_FALSE(game.PumpMessages(m));
  EXPECT_EQ(m.id, platform::kMsgQuit);
  const auto left = Remaining(h.vp.queue);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, platform::kMsgQuit);
}

TEST(MessagePump, ExitCommandAndClosingTheWindowEndTheGame) {
  for (bool viaMenu : {true, false}) {
    GameHarness h;
    Game& game = QuietGame(h);
    if (viaMenu) h.vp.queue.Post(Message{platform::kMsgCommand, kCmdExit, 0, 0, 0, 0});
    else h.vp.queue.Post(Message{platform::kMsgClose, 0, 0, 0, 0, 0});
    Message m;
    bool running = true;
    for (int calls = 0; running && calls < 5; ++calls) running = game.PumpMessages(m);
    EXPECT_FALSE(running);
    EXPECT_FALSE(h.vp.window.open);
    EXPECT_FALSE(h.vp.joystick.captured());
  }
}

// Only the low word names the command: the high word tells where it came from (1 for an
// accelerator) and must not hide it.
TEST(MessagePump, ACommandIsNamedByTheLowWordOfItsNumber) {
  GameHarness h;
  Game& game = QuietGame(h);
  game.HandleWindowMessage(Message{platform::kMsgCommand, (1u << 16) | kCmdMessageSkip, 0, 0, 0, 0});
  EXPECT_TRUE(game.messageSkip);
}

TEST(ReadInput, JoystickLatchKeyboardAndReadFailures) {
  GameHarness h;
  Game& game = h.MakeGame();
  InputState in;
  // Each row moves the stick on one axis and gives both latched directions afterwards.
  struct Row {
    uint32_t value;
    bool low, high;
  };
  const Row rows[] = {
      {32767, false, false}, {65535, false, true}, {50000, false, true}, {40000, false, true},
      {39999, false, false}, {0, true, false},     {20000, true, false}, {5000, true, false},
      {30000, true, false},  {30001, false, false}, {4999, true, false}, {60001, false, true},
      {60000, false, true},  {4000, true, false},  {35000, false, false}, {60000, false, false},
      {5000, false, false},
  };
  for (int axis = 0; axis < 2; ++axis) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << "axis " << axis << " value " << r.value);
      (axis == 0 ? h.vp.joystick.state.x : h.vp.joystick.state.y) = r.value;
      game.ReadInput(in);
      EXPECT_EQ(axis == 0 ? in.joyLeft : in.joyUp, r.low);
      EXPECT_EQ(axis == 0 ? in.joyRight : in.joyDown, r.high);
    }
  }
  h.vp.joystick.state.buttons = 0b1000;  // a fourth button is none of the three
  game.ReadInput(in);
  EXPECT_FALSE(in.button1 || in.button2 || in.button3);
  h.vp.joystick.state.buttons = 0b101;
  game.ReadInput(in);
  EXPECT_TRUE(in.button1 && !in.button2 && in.button3);

  // Unplugged: the joystick fields freeze at their last values, the keyboard still works.
  h.vp.joystick.state.y = 65535;
  h.vp.joystick.state.x = 0;
  game.ReadInput(in);
  h.vp.joystick.attached = false;
  h.vp.joystick.state = platform::JoystickState{};
  h.vp.queue.Post(KeyDown(platform::kKeyZ));
  Message m;
  game.PumpMessages(m);
  game.ReadInput(in);
  EXPECT_TRUE(in.keyZ);
  EXPECT_TRUE(in.joyDown && in.joyLeft && in.button1 && in.button3);
}

TEST(ReadInput, JoystickOffLeavesItsFieldsFalse) {
  GameHarness h;
  Game& game = h.MakeGame();
  game.joystickEnabled = false;
  h.vp.joystick.state = platform::JoystickState{0, 65535, 7};
  InputState in;
  game.ReadInput(in);
  EXPECT_FALSE(in.joyUp || in.joyDown || in.joyLeft || in.joyRight || in.button1 || in.button2 || in.button3);
}
