#pragma once
#include <cstdlib>

#include "fuzz/FuzzFolder.h"
#include "game/sound/SoundBank.h"
#include "platform/sdl/SdlAudio.h"

// One bank for the whole run, opened once on SDL's dummy audio driver, as the game opens it.
inline SoundBank& FuzzSoundBank() {
  static SoundBank* bank = [] {
    FuzzFolder();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* made = new SoundBank(platform::MakeSdlAudioDevice().release());
    if (!made->Init(nullptr)) std::abort();
    return made;
  }();
  return *bank;
}
