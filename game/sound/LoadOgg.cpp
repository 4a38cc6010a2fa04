#include <sys/stat.h>
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/sound/SoundBank.h"
#include "game/sound/TempUnscramble.h"
#include "game/sound/WaveImage.h"
#include "platform/AudioDevice.h"
#include "platform/LargeBlocks.h"
#include "platform/Paths.h"

// Music is decoded in full at load time into a wave image in memory, so that playing it
// later costs no decoding. The image stays with its slot for the bank's life.
bool SoundBank::LoadOgg(std::string path, int slot, bool scrambled) {
  if (!initialised_ || !ValidSlot(slot)) return false;
  std::FILE* file = std::fopen(platform::ToNativePath(path).c_str(), "rb");
  if (!file) return false;
  if (scrambled) {
    struct stat status;
    if (fstat(fileno(file), &status) != 0) {
      std::fclose(file);
      return false;
    }
    file = UnscrambleToTempFile(file, static_cast<long>(status.st_size));
    if (!file) return false;
  }

  OggVorbis_File vorbis;
  if (ov_open(file, &vorbis, nullptr, 0) < 0) {
    std::fclose(file);  // a failed open leaves the file to us
    return false;
  }
  // From here on ov_clear closes the file.
  const vorbis_info* info = ov_info(&vorbis, -1);
  if (!info) {
    ov_clear(&vorbis);
    return false;
  }
  const int channels = info->channels;
  const long rate = info->rate;

  // Room for the whole stream as 16-bit samples. A damaged file can claim an absurd length;
  // one that does not fit in a block is refused rather than overflowing the size.
  const double estimated = std::ceil(ov_time_total(&vorbis, -1) * static_cast<double>(channels * rate) * 2.0);
  if (!(estimated >= 0.0 && estimated <= static_cast<double>(INT_MAX - static_cast<int>(kWaveHeaderSize)))) {
    ov_clear(&vorbis);
    return false;
  }
  const int estimate = static_cast<int>(estimated);

  // The slot's sound may be playing from the old image: it goes with it.
  if (waveBuffers_[slot]) SetChunk(slot, nullptr);
  waveBuffers_[slot].reset();
  waveImageSizes_[slot] = 0;
  waveBuffers_[slot].reset(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(estimate) + kWaveHeaderSize)));
  if (!waveBuffers_[slot]) {
    ov_clear(&vorbis);
    return false;
  }
  uint8_t* block = waveBuffers_[slot].get();
  platform::PreferBigPages(block, static_cast<size_t>(estimate) + kWaveHeaderSize);

  // The room passed is what is left of the estimate, so the decoder never writes past the block.
  int decoded = 0;
  int bitstream = 0;
  for (;;) {
    const long got = ov_read(&vorbis, reinterpret_cast<char*>(block + kWaveHeaderSize + decoded), estimate - decoded,
                             0, 2, 1, &bitstream);
    if (got == 0) break;
    if (got < 0) {
      waveBuffers_[slot].reset();
      ov_clear(&vorbis);
      return false;
    }
    decoded += static_cast<int>(got);
  }
  const auto header = BuildWaveHeader(channels, rate, static_cast<uint32_t>(decoded));
  std::memcpy(block, header.data(), header.size());
  waveImageSizes_[slot] = kWaveHeaderSize + static_cast<size_t>(decoded);
  ov_clear(&vorbis);

  platform::AudioChunk* chunk = device_->LoadMemory(block, waveImageSizes_[slot]);
  if (!chunk) return false;
  SetChunk(slot, chunk);
  return true;
}
