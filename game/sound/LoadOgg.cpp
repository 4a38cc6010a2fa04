#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "game/formats/ByteScramble.h"
#include "game/sound/SoundBank.h"
#include "game/sound/WaveImage.h"
#include "platform/music/AudioDevice.h"
#include "platform/music/MusicDecoding.h"
#include "platform/system/Paths.h"

namespace {

// The whole file, unscrambled when it is stored scrambled, handed to the platform's decoder;
// null if the file cannot be read.
std::unique_ptr<platform::MusicDecoding> StartDecoding(const std::string& path, bool scrambled) {
  std::FILE* file = std::fopen(platform::ToNativePath(path).c_str(), "rb");
  if (!file) return nullptr;
  std::vector<uint8_t> bytes;
  constexpr size_t kChunk = 65536;
  for (;;) {
    const size_t had = bytes.size();
    bytes.resize(had + kChunk);
    const size_t got = std::fread(bytes.data() + had, 1, kChunk, file);
    bytes.resize(had + got);
    if (got < kChunk) break;
  }
  const bool readAll = !std::ferror(file);
  std::fclose(file);
  if (!readAll) return nullptr;
  if (scrambled) bytescramble::Unscramble(bytes.data(), bytes.size());
  return platform::StartDecodingOggVorbis(std::move(bytes), kWaveHeaderSize);
}

}  // namespace

void SoundBank::PrepareOgg(std::string path, int slot, bool scrambled) {
  if (!ValidSlot(slot)) return;
  if (auto decoding = StartDecoding(path, scrambled)) prepared_[slot] = Prepared{std::move(path), scrambled, std::move(decoding)};
}

// Music is decoded in full at load time into a wave image in memory, so that playing it
// later costs no decoding. The image stays with its slot for the bank's life.
bool SoundBank::LoadOgg(std::string path, int slot, bool scrambled) {
  if (!initialised_ || !ValidSlot(slot)) return false;
  // The decoding prepared for this very file, or one begun now.
  std::unique_ptr<platform::MusicDecoding> decoding;
  if (prepared_[slot].decoding && prepared_[slot].path == path && prepared_[slot].scrambled == scrambled)
    decoding = std::move(prepared_[slot].decoding);
  prepared_[slot] = Prepared{};
  if (!decoding) decoding = StartDecoding(path, scrambled);
  if (!decoding) return false;

  platform::DecodedMusic music;
  const platform::DecodeOutcome outcome = decoding->Finish(music);
  // A stream refused before decoding leaves the slot's sound as it was.
  if (outcome == platform::DecodeOutcome::kRefused) return false;

  // The slot's sound may be playing from the old image: it goes with it.
  if (waveBuffers_[slot]) SetChunk(slot, nullptr);
  waveBuffers_[slot].reset();
  waveImageSizes_[slot] = 0;
  if (outcome != platform::DecodeOutcome::kDecoded) return false;

  waveBuffers_[slot].reset(music.block);
  waveImageSizes_[slot] = kWaveHeaderSize + music.sampleBytes;
  const auto header = BuildWaveHeader(music.channels, music.rate, static_cast<uint32_t>(music.sampleBytes));
  std::memcpy(music.block, header.data(), header.size());

  platform::AudioChunk* chunk = device_->LoadMemory(music.block, waveImageSizes_[slot]);
  if (!chunk) return false;
  SetChunk(slot, chunk);
  return true;
}
