#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/AudioDevice.h"

namespace platform {

struct AudioChunk {
  Mix_Chunk* chunk;
};

namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for effects to start at once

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
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    // Closed here rather than by the mixer: when the mixer fails to recognise a damaged
    // file it can leave the file open, and a descriptor would leak with every bad effect.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    return Wrap(chunk);
  }

  AudioChunk* LoadMemory(const uint8_t* image, size_t size) override {
    if (!open_ || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    return Wrap(Mix_LoadWAV_RW(SDL_RWFromConstMem(image, static_cast<int>(size)), 1));
  }

  void FreeChunk(AudioChunk* chunk) override {
    if (!chunk) return;
    Mix_FreeChunk(chunk->chunk);  // halts any channel still playing it
    delete chunk;
  }

  bool PlayChannel(int channel, AudioChunk* chunk, int loops) override {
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

 private:
  static AudioChunk* Wrap(Mix_Chunk* chunk) { return chunk ? new AudioChunk{chunk} : nullptr; }

  bool open_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace platform
