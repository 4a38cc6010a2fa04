#include "platform/virtual/VirtualAudio.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/system/RunObserver.h"

namespace platform {

// A loaded sound: its length, and the real mixer's chunk when there is a mixer.
struct VirtualAudio::Sound {
  AudioChunk* mixed = nullptr;
  long lengthMs = 0;
};

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The playing time of a wave image in milliseconds; false when the image is not one a wave
// reader takes: no RIFF/WAVE tag (a bare "WAVE" is taken too), no usable format chunk, or
// no data chunk after it.
bool WaveLength(const uint8_t* image, size_t size, long& ms) {
  size_t at = 0;
  if (size >= 12 && std::memcmp(image, "RIFF", 4) == 0 && std::memcmp(image + 8, "WAVE", 4) == 0)
    at = 12;
  else if (size >= 4 && std::memcmp(image, "WAVE", 4) == 0)
    at = 4;
  else
    return false;
  uint32_t bytesPerSecond = 0;
  while (at + 8 <= size) {
    const uint32_t length = Le32(image + at + 4);
    const uint8_t* body = image + at + 8;
    const size_t room = size - at - 8;
    if (std::memcmp(image + at, "fmt ", 4) == 0) {
      if (length < 16 || length > room) return false;
      if (Le16(body + 2) == 0 || Le32(body + 4) == 0) return false;  // no channels, no rate
      bytesPerSecond = Le32(body + 8);
      if (bytesPerSecond == 0) return false;
    } else if (std::memcmp(image + at, "data", 4) == 0) {
      if (bytesPerSecond == 0) return false;
      const uint64_t bytes = std::min<uint64_t>(length, room);  // a cut file is a shorter sound
      ms = static_cast<long>(bytes * 1000 / bytesPerSecond);
      return true;
    }
    if (length > room) return false;
    at += 8 + static_cast<size_t>(length) + (length & 1);  // chunks are padded to even lengths
  }
  return false;
}

}  // namespace

VirtualAudio::~VirtualAudio() { Close(); }

bool VirtualAudio::Open(int channels) {
  if (open_) return true;
  if (failOpen || channels < 0) return false;
  if (mixer_ && !mixer_->Open(channels)) return false;
  channels_.assign(static_cast<size_t>(channels), Channel{});
  open_ = true;
  return true;
}

void VirtualAudio::Close() {
  if (!open_) return;
  if (mixer_) mixer_->Close();
  channels_.clear();
  open_ = false;
}

AudioChunk* VirtualAudio::Accept(const uint8_t* image, size_t size, AudioChunk* mixed) {
  long lengthMs = 0;
  const bool wave = WaveLength(image, size, lengthMs);
  if (mixer_ ? !mixed : !wave) return nullptr;
  return reinterpret_cast<AudioChunk*>(new Sound{mixed, lengthMs});
}

AudioChunk* VirtualAudio::LoadFile(const std::string& path) {
  if (!open_) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Accept(file.data(), file.size(), mixer_ ? mixer_->LoadFile(path) : nullptr);
}

AudioChunk* VirtualAudio::LoadMemory(const uint8_t* image, size_t size) {
  if (!open_) return nullptr;
  return Accept(image, size, mixer_ ? mixer_->LoadMemory(image, size) : nullptr);
}

void VirtualAudio::FreeChunk(AudioChunk* chunk) {
  if (!chunk) return;
  Sound* sound = reinterpret_cast<Sound*>(chunk);
  for (Channel& c : channels_)
    if (c.sound == sound) c = Channel{};  // a sound that goes stops wherever it plays
  if (mixer_) mixer_->FreeChunk(sound->mixed);
  delete sound;
}

bool VirtualAudio::PlayChannel(int channel, AudioChunk* chunk, int loops, bool primary) {
  if (!open_ || !chunk || channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return false;
  const Sound* sound = reinterpret_cast<const Sound*>(chunk);
  channels_[channel] = Channel{};
  if (mixer_ && !mixer_->PlayChannel(channel, sound->mixed, loops, primary)) return false;
  // Read straight from the virtual clock, not the process clock: a replay must not see it.
  const long now = clock_ ? clock_->NowMs() : 0;
  channels_[channel] = Channel{sound, loops < 0 || !clock_, now + sound->lengthMs * (loops < 0 ? 1 : loops + 1)};
  Report(SoundPlayed{channel, loops < 0, primary});
  return true;
}

void VirtualAudio::HaltChannel(int channel) {
  if (!open_) return;
  if (mixer_) mixer_->HaltChannel(channel);
  if (channel >= 0 && static_cast<size_t>(channel) < channels_.size()) channels_[channel] = Channel{};
}

void VirtualAudio::HaltAll() {
  if (!open_) return;
  if (mixer_) mixer_->HaltAll();
  std::fill(channels_.begin(), channels_.end(), Channel{});
}

void VirtualAudio::StopChannel(int channel) {
  HaltChannel(channel);
  Report(SoundStopped{channel});
}

void VirtualAudio::StopAll() {
  HaltAll();
  Report(AllSoundsStopped{});
}

bool VirtualAudio::IsPlaying(int channel) {
  if (!open_ || channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return false;
  if (mixer_) return mixer_->IsPlaying(channel);
  const Channel& c = channels_[channel];
  return c.sound && (c.forever || clock_->NowMs() < c.endMs);
}

void VirtualAudio::Hold(bool held) {
  if (open_ && mixer_) mixer_->Hold(held);
}

}  // namespace platform
