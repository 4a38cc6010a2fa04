/*
 * Builds the wave header field by field at fixed offsets, putting the low byte first whatever the
 * host's own byte order, and the offsets must add up to kWaveHeaderSize.
 */
#include "game/sound/WaveImage.h"

#include <cstring>

namespace {

void Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value & 0xFFFF);
  Put16(at + 2, value >> 16);
}

}  // namespace

std::array<uint8_t, kWaveHeaderSize> BuildWaveHeader(int channels, long rate, uint32_t dataBytes) {
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
  std::array<uint8_t, kWaveHeaderSize> h{};
  std::memcpy(&h[0], "RIFF", 4);
  // Counts only what follows this field, so the tag and the size itself (8 bytes) are left out:
  // 1000 sample bytes give 1038.
  Put32(&h[4], dataBytes + static_cast<uint32_t>(kWaveHeaderSize - 8));
  std::memcpy(&h[8], "WAVE", 4);
  std::memcpy(&h[12], "fmt ", 4);
  Put32(&h[16], 18);  // the format block, with its (empty) extra-data size field
  Put16(&h[20], 1);   // PCM
  Put16(&h[22], static_cast<uint32_t>(channels));
  Put32(&h[24], static_cast<uint32_t>(rate));
  Put32(&h[28], static_cast<uint32_t>(rate) * blockAlign);
  Put16(&h[32], blockAlign);
  Put16(&h[34], 16);
  Put16(&h[36], 0);
  std::memcpy(&h[38], "data", 4);
  Put32(&h[42], dataBytes);
  return h;
}
