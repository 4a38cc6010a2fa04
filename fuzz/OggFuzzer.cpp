// Any bytes as a music file, read plain and read scrambled: LoadOgg either refuses it or
// fills the slot with a wave image that matches its own header, and never leaves a file open.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzSoundBank.h"
#include "game/sound/WaveImage.h"

namespace {

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

void LoadOnce(SoundBank& bank, int slot, bool scrambled) {
  const int filesBefore = OpenFileCount();
  const bool loaded = bank.LoadOgg("music\\fuzz.ogg", slot, scrambled);
  if (OpenFileCount() != filesBefore) std::abort();
  if (!loaded) return;
  if (!bank.HasSound(slot)) std::abort();
  const auto image = bank.WaveImage(slot);
  if (image.size() < kWaveHeaderSize || std::memcmp(image.data(), "RIFF", 4) != 0) std::abort();
  const uint32_t dataBytes = Le32(image.data() + 42), blockAlign = Le16(image.data() + 32);
  // The samples the header announces are exactly those decoded, in whole sample frames.
  if (dataBytes != image.size() - kWaveHeaderSize || blockAlign == 0 || dataBytes % blockAlign != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SoundBank& bank = FuzzSoundBank();
  WriteFuzzFile("music/fuzz.ogg", data, size);
  LoadOnce(bank, 0, false);
  LoadOnce(bank, 1, true);
  return 0;
}
