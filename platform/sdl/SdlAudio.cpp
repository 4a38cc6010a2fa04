#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl/SdlAudio.h"

namespace platform {

struct AudioChunk {
  Mix_Chunk* chunk;
};

namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for effects to start at once

// A wave file gives each chunk's length before its bytes, and the mixer reserves that much
// memory before reading them. A damaged effect of a few bytes claiming gigabytes would take
// that memory and stall loading for seconds, so a claim is cut to what the file holds; the
// mixer then treats the file as the truncated one it is.
void CutChunkClaimsToTheFile(std::vector<uint8_t>& file) {
  size_t first = 0;
  if (file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0 && std::memcmp(file.data() + 8, "WAVE", 4) == 0)
    first = 12;
  else if (file.size() >= 4 && std::memcmp(file.data(), "WAVE", 4) == 0)
    first = 4;  // the mixer also reads a file that lacks its RIFF header
  else
    return;
  for (size_t at = first; at + 8 <= file.size();) {
    uint8_t* field = file.data() + at + 4;
    const uint32_t length = field[0] | field[1] << 8 | field[2] << 16 | static_cast<uint32_t>(field[3]) << 24;
    const size_t room = file.size() - at - 8;
    if (length > room) {
      for (int i = 0; i < 4; ++i) field[i] = static_cast<uint8_t>(room >> (8 * i));
      return;
    }
    at += 8 + static_cast<size_t>(length) + (length & 1);  // chunks are padded to even lengths
  }
}

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The samples of a RIFF/WAVE image holding plain 16-bit PCM: where they lie, how many bytes,
// and their channel count and rate. False for anything else (or anything damaged).
struct Pcm16 {
  const uint8_t* samples = nullptr;
  uint32_t bytes = 0;
  int channels = 0;
  long rate = 0;
};

bool FindPcm16(const uint8_t* image, size_t size, Pcm16& pcm) {
  if (size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return false;
  bool format = false;
  for (size_t at = 12; at + 8 <= size;) {
    const uint32_t length = Le32(image + at + 4);
    const uint8_t* body = image + at + 8;
    if (length > size - at - 8) return false;
    if (std::memcmp(image + at, "fmt ", 4) == 0) {
      if (length < 16 || Le16(body) != 1 || Le16(body + 14) != 16) return false;
      pcm.channels = Le16(body + 2);
      pcm.rate = Le32(body + 4);
      format = true;
    } else if (std::memcmp(image + at, "data", 4) == 0) {
      if (!format || pcm.channels <= 0) return false;
      pcm.samples = body;
      pcm.bytes = length - length % static_cast<uint32_t>(2 * pcm.channels);  // whole frames only
      return true;
    }
    at += 8 + static_cast<size_t>(length) + (length & 1);
  }
  return false;
}

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override { Close(); }

  bool Open(int channels) override {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, AUDIO_S16LSB, kOutputChannels, kBufferFrames) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    if (Mix_AllocateChannels(channels) != channels) {
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    open_ = true;
    return true;
  }

  void Close() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }

  AudioChunk* LoadFile(const std::string& path) override {
    if (!open_) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (file.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    // Effects are wave files. The mixer would try anything else on its music decoders (module
    // trackers, MIDI, ABC tunes...), some of which misbehave on damaged data, so only what its
    // wave reader takes ("RIFF", or a bare "WAVE") goes in.
    if (file.size() < 4 || (std::memcmp(file.data(), "RIFF", 4) != 0 && std::memcmp(file.data(), "WAVE", 4) != 0))
      return nullptr;
    CutChunkClaimsToTheFile(file);
    // The bytes are ours to free, not the mixer's: when it cannot recognise damaged data it
    // can leave its source open.
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!source) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return Wrap(chunk);
  }

  AudioChunk* LoadMemory(const uint8_t* image, size_t size) override {
    if (!open_ || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    // Music is decoded straight into the output's own format: then the chunk plays the
    // samples where they lie, which spares a copy of many megabytes at every load.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Pcm16 pcm;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16LSB && FindPcm16(image, size, pcm) &&
        pcm.channels == channels && pcm.rate == rate && pcm.bytes > 0)
      return Wrap(Mix_QuickLoad_RAW(const_cast<uint8_t*>(pcm.samples), pcm.bytes));
    return Wrap(Mix_LoadWAV_RW(SDL_RWFromConstMem(image, static_cast<int>(size)), 1));
  }

  void FreeChunk(AudioChunk* chunk) override {
    if (!chunk) return;
    Mix_FreeChunk(chunk->chunk);  // halts any channel still playing it
    delete chunk;
  }

  bool PlayChannel(int channel, AudioChunk* chunk, int loops, bool /*primary*/) override {
    if (!open_ || !chunk) return false;
    return Mix_PlayChannel(channel, chunk->chunk, loops) == channel;
  }

  void HaltChannel(int channel) override {
    if (open_) Mix_HaltChannel(channel);
  }

  void HaltAll() override {
    if (open_) Mix_HaltChannel(-1);
  }

  bool IsPlaying(int channel) override { return open_ && Mix_Playing(channel) != 0; }
  void Hold(bool held) override {
    if (!open_) return;
    if (held) Mix_Pause(-1);
    else Mix_Resume(-1);
  }

 private:
  static AudioChunk* Wrap(Mix_Chunk* chunk) { return chunk ? new AudioChunk{chunk} : nullptr; }

  bool open_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace platform
