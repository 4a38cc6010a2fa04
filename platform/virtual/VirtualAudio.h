#pragma once
#include <string>
#include <vector>

#include "platform/music/AudioDevice.h"
#include "platform/system/Clock.h"

namespace platform {

// The virtual platform's sound device. It plays nothing: it keeps track of what each
// channel plays, and tells the run's watcher of every sound started and stopped (the
// headless runner prints these). It accepts wave data as a mixer's wave reader would: a
// RIFF/WAVE image with a format and a data chunk (a data chunk cut short is a shorter sound).
// Given a real mixer (PlayThrough), it passes every call on to it as well, and the mixer has
// the last word on what loads and plays.
class VirtualAudio final : public AudioDevice {
 public:
  // clock: where sounds end (IsPlaying); without one a sound plays until it is cut off.
  explicit VirtualAudio(Clock* clock = nullptr) : clock_(clock) {}
  ~VirtualAudio() override;
  VirtualAudio(const VirtualAudio&) = delete;
  VirtualAudio& operator=(const VirtualAudio&) = delete;

  // Every call goes on to this mixer too; set it before Open.
  void PlayThrough(AudioDevice* mixer) { mixer_ = mixer; }

  bool Open(int channels) override;
  void Close() override;
  AudioChunk* LoadFile(const std::string& path) override;
  AudioChunk* LoadMemory(const uint8_t* image, size_t size) override;
  void FreeChunk(AudioChunk* chunk) override;
  bool PlayChannel(int channel, AudioChunk* chunk, int loops, bool primary) override;
  void HaltChannel(int channel) override;
  void HaltAll() override;
  void StopChannel(int channel) override;
  void StopAll() override;
  bool IsPlaying(int channel) override;
  // Passed on to the mixer: what it plays is held.
  void Hold(bool held) override;

  // A machine without a sound device: Open fails.
  bool failOpen = false;
  bool open() const { return open_; }

 private:
  struct Sound;
  struct Channel {
    const Sound* sound = nullptr;
    bool forever = false;
    long endMs = 0;
  };
  AudioChunk* Accept(const uint8_t* image, size_t size, AudioChunk* mixed);

  Clock* clock_;
  AudioDevice* mixer_ = nullptr;
  bool open_ = false;
  std::vector<Channel> channels_;
};

}  // namespace platform
