// Menus and dialogs on SDL's dummy driver take every waiting message before they draw:
// however much is waiting when they open, they answer it in one frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/resources/Resources.h"
#include "game/shell/ShellResources.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/GameHarness.h"

namespace {

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
void PushKey(SDL_Keycode sym, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  Push(e);
}
void PushMotion(int count) {
  for (int i = 0; i < count; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = i % 640;
    e.motion.y = 100 + i % 300;
    Push(e);
  }
}

}  // namespace

TEST(ModalLoops, WhatWaitsWhenAMenuOrDialogOpensIsAnsweredInOneFrame) {
  struct Case {
    const char* name;
    std::function<void()> input;  // pushed before the menu or dialog opens
    bool dialog;                  // the display settings dialog, else the menu from Alt+F
    bool messageSkip;
    int colourDepth;
  };
  const Case cases[] = {
      {"menu over a flood of motion", [] { PushMotion(10000); PushKey(SDLK_DOWN); PushKey(SDLK_RETURN); }, false,
       true, 24},
      {"menu with fifty keys waiting",
       [] {
         for (int i = 0; i < 50; ++i) PushKey(SDLK_DOWN);
         PushKey(SDLK_ESCAPE);
       },
       false, false, 24},
      {"dialog over a flood of motion",
       [] {
         PushMotion(10000);
         PushKey(SDLK_TAB);
         PushKey(SDLK_DOWN);
         PushKey(SDLK_ESCAPE);
       },
       true, false, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness harness;  // a temporary game folder for save\sys
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    ASSERT_TRUE(sdl.window.Create("KESTRAN"));
    sdl.window.SetMenu(GameMenu());
    Game game(sdl.services());
    game.settings.colourDepth = 24;
    const uint64_t before = sdl.window.renders();
    if (c.dialog) {
      c.input();
      game.HandleWindowMessage(platform::Message{platform::kMsgCommand, kCmdDisplaySettings, 0, 0, 0, 0});
    } else {
      PushKey(SDLK_f, KMOD_LALT);  // opens ファイル with its first item lit
      c.input();
      platform::Message m;
      ASSERT_TRUE(game.PumpMessages(m));
    }
    EXPECT_FALSE(sdl.window.menuBar().IsOpen());
    EXPECT_EQ(game.messageSkip, c.messageSkip);
    EXPECT_EQ(game.settings.colourDepth, c.colourDepth);
    EXPECT_EQ(sdl.window.renders() - before, 2u) << "one frame as it opens, one for all that waited";
  }
}

namespace {

// Keys from SDL's timer thread, each in a batch of its own: once the game thread has taken
// everything waiting (SDL's queue empty on two checks 20 ms apart), `next` if there is one;
// then, once nothing has waited for 300 ms, Escape.
struct LaterKeys {
  SDL_Keycode next = SDLK_UNKNOWN;
  int emptyChecks = 0;
  bool nextSent = false;
};

Uint32 PushLaterKeys(Uint32 interval, void* param) {
  LaterKeys& keys = *static_cast<LaterKeys*>(param);
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 0) {
    keys.emptyChecks = 0;
    return interval;
  }
  ++keys.emptyChecks;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  if (!keys.nextSent) {
    if (keys.emptyChecks < 2) return interval;
    keys.nextSent = true;
    keys.emptyChecks = 0;
    if (keys.next == SDLK_UNKNOWN) return interval;
    e.key.keysym.sym = keys.next;
    SDL_PushEvent(&e);
    return interval;
  }
  if (keys.emptyChecks < 15) return interval;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  return 0;
}

}  // namespace

// A menu or dialog that stays open after a batch is redrawn for it, and again as it closes
// on a later one: three frames in all.
TEST(ModalLoops, AMenuOrDialogLeftOpenByABatchIsRedrawnBeforeTheNextOne) {
  for (const bool dialog : {false, true}) {
    SCOPED_TRACE(dialog ? "dialog" : "menu");
    GameHarness harness;
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    ASSERT_TRUE(sdl.window.Create("KESTRAN"));
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    sdl.window.SetMenu(GameMenu());
    Game game(sdl.services());
    game.settings.colourDepth = 24;
    const bool messageSkip = game.messageSkip;
    const uint64_t before = sdl.window.renders();
    LaterKeys later;
    if (dialog) {
      PushKey(SDLK_TAB);  // then Down picks 32 bits, as a click on it would
      PushKey(SDLK_DOWN);
    } else {
      PushKey(SDLK_f, KMOD_LALT);
      later.next = SDLK_DOWN;  // the menu stays open: nothing chosen
    }
    const SDL_TimerID timer = SDL_AddTimer(20, PushLaterKeys, &later);
    ASSERT_NE(timer, 0) << SDL_GetError();
    if (dialog) {
      game.HandleWindowMessage(platform::Message{platform::kMsgCommand, kCmdDisplaySettings, 0, 0, 0, 0});
    } else {
      platform::Message m;
      ASSERT_TRUE(game.PumpMessages(m));
    }
    SDL_RemoveTimer(timer);  // spent already; a failure must not leave it running
    EXPECT_FALSE(sdl.window.menuBar().IsOpen());
    EXPECT_EQ(game.messageSkip, messageSkip);
    EXPECT_EQ(game.settings.colourDepth, dialog ? 32 : 24);
    EXPECT_EQ(sdl.window.renders() - before, 3u) << "as it opens, for the keys of the batch, as it closes";
    SDL_QuitSubSystem(SDL_INIT_TIMER);
  }
}

// A close that comes while a dialog is open ends the dialog (as a cancel) and is not lost:
// the game's pump sees it next and the game quits. What waited before it is answered first.
TEST(ModalLoops, ACloseDuringADialogEndsItAndReachesTheGame) {
  GameHarness harness;
  platform::SdlPlatform sdl;
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  ASSERT_TRUE(sdl.window.Create("KESTRAN"));
  sdl.window.SetMenu(GameMenu());
  Game game(sdl.services());
  game.settings.colourDepth = 24;
  const uint64_t before = sdl.window.renders();
  PushKey(SDLK_TAB);
  PushKey(SDLK_DOWN);  // 32 bits
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  PushKey(SDLK_RETURN);  // after the close: never reaches the dialog
  game.HandleWindowMessage(platform::Message{platform::kMsgCommand, kCmdDisplaySettings, 0, 0, 0, 0});
  EXPECT_EQ(game.settings.colourDepth, 32) << "the keys before the close were answered";
  EXPECT_EQ(sdl.window.renders() - before, 2u) << "as it opens and as it ends; the close draws nothing more";
  platform::Message m;
  bool quit = false;
  for (int i = 0; i < 20 && !quit; ++i) quit = !game.PumpMessages(m);
  EXPECT_TRUE(quit) << "the close came back to the game";
}
