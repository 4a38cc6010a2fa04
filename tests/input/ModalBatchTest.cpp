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
