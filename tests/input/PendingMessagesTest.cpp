// Motion merged while it waits, on its own and in both queues.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/messages/PendingMessages.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/GameHarness.h"

using platform::Message;

namespace {

Message Move(int x, int y) { return Message{platform::kMsgMouseMove, 0, 0, 0, x, y}; }
Message Stick(int64_t position, uint64_t buttons = 0) {
  return Message{platform::kMsgJoy1Move, buttons, position, 0, 0, 0};
}
Message Plain(uint32_t id, uint64_t wParam = 0, int x = 0) { return Message{id, wParam, 0, 0, x, 0}; }

std::vector<Message> TakeAll(platform::MessageQueue& q) {
  std::vector<Message> taken;
  Message m;
  while (q.Take(m)) taken.push_back(m);
  return taken;
}

}  // namespace

TEST(PendingMessages, MotionWaitsOnceWithTheNewestValuesWhereItFirstStood) {
  platform::PendingMessages pending;
  const Message keyDown = Plain(platform::kMsgKeyDown, platform::kKeyZ);
  const Message click = Plain(platform::kMsgMouseDown, 0, 7);
  const Message command = Plain(platform::kMsgCommand, 32774);
  const Message timer = Plain(platform::kMsgTimer, 2);
  const Message keyUp = Plain(platform::kMsgKeyUp, platform::kKeyZ);
  for (const Message& m : {Move(1, 1), keyDown, Move(2, 2), click, Stick(1), command, Stick(2, 1), Move(3, 3),
                           timer, keyDown, keyUp, Stick(3, 4)})
    pending.Push(m);
  // Everything but motion is kept as it came, repeats included.
  const std::vector<Message> expected = {Move(3, 3), keyDown, click, Stick(3, 4), command, timer, keyDown, keyUp};
  ASSERT_EQ(pending.size(), expected.size());
  for (const Message& e : expected) {
    Message m;
    ASSERT_TRUE(pending.Pop(m));
    EXPECT_EQ(m, e);
  }
  EXPECT_TRUE(pending.empty());

  // Once a move has been taken, the next one waits at the end, behind what came before it.
  pending.Push(Move(4, 4));
  pending.Push(keyDown);
  Message m;
  ASSERT_TRUE(pending.Pop(m));
  pending.Push(keyUp);
  pending.Push(Move(5, 5));
  pending.Push(Move(6, 6));
  std::vector<Message> rest;
  while (pending.Pop(m)) rest.push_back(m);
  EXPECT_EQ(rest, (std::vector<Message>{keyDown, keyUp, Move(6, 6)}));
}

TEST(PendingMessages, AFloodAheadOfAKeyComesOutAsOneMoveOnBothQueues) {
  GameHarness h;
  h.vp.joystick.Release();
  for (int i = 0; i < 10000; ++i) h.vp.queue.Post(Move(i % 640, i / 640));
  h.vp.queue.KeyDownAt(0, platform::kKeyReturn);
  EXPECT_EQ(TakeAll(h.vp.queue),
            (std::vector<Message>{Move(9999 % 640, 9999 / 640), Plain(platform::kMsgKeyDown, platform::kKeyReturn)}));

  platform::SdlPlatform sdl;
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  for (int i = 0; i < 10000; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = i % 640;
    e.motion.y = i / 640;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_RETURN;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  EXPECT_EQ(TakeAll(sdl.queue),
            (std::vector<Message>{Move(9999 % 640, 9999 / 640), Plain(platform::kMsgKeyDown, platform::kKeyReturn)}));
}

// A game that does not pump for a while finds one stick report with the stick as it is now,
// not one for every 60 ms it was away.
TEST(PendingMessages, StickReportsDoNotPileUpWhileTheGameIsAway) {
  GameHarness h;
  h.vp.joystick.Capture();
  h.vp.queue.WaitFor(0);  // the first report, with the stick centred, waits untaken
  h.vp.joystick.state.x = 65535;
  for (int i = 0; i < 5; ++i) {
    h.vp.clock.Advance(60);
    h.vp.queue.WaitFor(0);
  }
  EXPECT_EQ(TakeAll(h.vp.queue), std::vector<Message>{Stick(65535 | int64_t{32767} << 16)});
}
