#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A sound held by the mixer, ready to play; made by an AudioDevice and freed by it.
struct AudioChunk;

// The mixer the sound bank plays through: one output at 44.1 kHz, stereo, 16-bit, and a
// fixed number of channels, each playing at most one chunk at a time.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens the output and allocates `channels` mixing channels.
  virtual bool Open(int channels) = 0;
  // Halts everything and closes the output. Free every chunk first.
  virtual void Close() = 0;

  // A chunk from a wave file (Linux path); the mixer keeps its own copy. Null on failure.
  virtual AudioChunk* LoadFile(const std::string& path) = 0;
  // A chunk from a RIFF/WAVE image in memory. Samples already in the output's format are
  // played where they lie, so the image must outlive the chunk; others are converted into
  // the mixer's own copy. Null on failure.
  virtual AudioChunk* LoadMemory(const uint8_t* image, size_t size) = 0;
  virtual void FreeChunk(AudioChunk* chunk) = 0;

  // Starts the chunk on the channel from its beginning, cutting off what the channel played.
  // loops: how many extra times it repeats, -1 for ever. primary: the sound bank plays it in
  // the primary role (music that replaces music); a mixer plays every channel alike, a device
  // that records what plays notes it.
  virtual bool PlayChannel(int channel, AudioChunk* chunk, int loops, bool primary) = 0;
  // Cuts a channel, or every channel, off on the sound bank's own account: before a restart,
  // when another sound takes the primary role, when the bank shuts down.
  virtual void HaltChannel(int channel) = 0;
  virtual void HaltAll() = 0;
  // The game stops a channel's sound, or all sound. A mixer halts; a device that records
  // what plays also notes it.
  virtual void StopChannel(int channel) { HaltChannel(channel); }
  virtual void StopAll() { HaltAll(); }
  virtual bool IsPlaying(int channel) = 0;
  // Holds every channel where it is, or lets them go on (a watched replay paused). The game
  // itself never pauses sound; a device that only records what plays has nothing to hold.
  virtual void Hold(bool held) { (void)held; }
};

}  // namespace platform
