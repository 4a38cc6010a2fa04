#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

namespace platform {
class Window;
class AudioDevice;
struct AudioChunk;
class MusicDecoding;
}  // namespace platform

// The game's only sound facility: 200 numbered slots, each holding at most one playable
// sound. Music plays in the primary role (starting a music slot replaces the music that
// was playing); effects play over it. Playing a slot first cuts off its own previous
// playback. Slots 0..3 hold music, 100..109 effects.
class SoundBank {
 public:
  static constexpr int kSlotCount = 200;

  // Plays through the platform's audio device (none: the bank cannot start).
  explicit SoundBank(platform::AudioDevice* device);
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Opens the mixer with one channel per slot. The window is not needed on this platform.
  bool Init(platform::Window* window);
  // An effect from a wave file, e.g. "music\effect1.wav".
  bool LoadWave(std::string path, int slot);
  // A piece of music from an Ogg Vorbis file, decoded in full now (see LoadOgg.cpp).
  bool LoadOgg(std::string path, int slot, bool scrambled);
  // Reads a piece of music that LoadOgg will ask for later and hands it to the platform's
  // decoder at once, which on some platforms decodes it meanwhile. Needs no started bank; a
  // file that cannot be read is left for LoadOgg to find again and report.
  void PrepareOgg(std::string path, int slot, bool scrambled);
  bool Play(int slot, bool loop, bool primary);
  bool Stop(int slot, bool noWait);
  bool StopAll();
  // Stops everything, frees every slot and closes the mixer; the destructor calls it.
  void Shutdown();

  bool IsInitialised() const { return initialised_; }
  bool HasSound(int slot) const { return ValidSlot(slot) && chunks_[slot] != nullptr; }
  // The in-memory wave image (header and samples) a music slot was made from; empty if none.
  std::span<const uint8_t> WaveImage(int slot) const;

 private:
  struct FreeBlock {
    void operator()(uint8_t* block) const { std::free(block); }
  };
  using Block = std::unique_ptr<uint8_t, FreeBlock>;

  static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
  void SetChunk(int slot, platform::AudioChunk* chunk);
  bool StartChannel(int slot, bool primary);

  platform::AudioDevice* device_;
  bool deviceOpen_ = false;
  std::array<platform::AudioChunk*, kSlotCount> chunks_{};
  std::array<Block, kSlotCount> waveBuffers_;
  std::array<size_t, kSlotCount> waveImageSizes_{};
  struct Prepared {
    std::string path;
    bool scrambled = false;
    std::unique_ptr<platform::MusicDecoding> decoding;
  };
  std::array<Prepared, kSlotCount> prepared_;
  std::array<bool, kSlotCount> looping_{};  // once played looping, a slot keeps looping
  int primarySlot_ = -1;                   // the slot playing in the primary role, or -1
  bool initialised_ = false;
  bool toldNotReady_ = false;  // a Play without a started bank has said so once
};

// The program-wide reference through which the stage's actors play their sounds; set by
// the loading scene.
extern SoundBank* soundBankRef;
