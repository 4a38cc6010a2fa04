// Any bytes as a sound effect file: LoadWave either refuses it or fills the slot, never
// leaves a file open, and a loaded effect can be started and stopped safely (the mixer may
// still refuse to play one that converts to nothing: the game then says so).
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSoundBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SoundBank& bank = FuzzSoundBank();
  WriteFuzzFile("music/fuzz.wav", data, size);
  const int filesBefore = OpenFileCount();
  const bool loaded = bank.LoadWave("music\\fuzz.wav", 100);
  if (OpenFileCount() != filesBefore) std::abort();
  if (loaded && !bank.HasSound(100)) std::abort();
  if (loaded) {
    bank.Play(100, false, false);
    if (!bank.Stop(100, true)) std::abort();
  }
  return 0;
}
