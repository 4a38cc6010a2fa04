#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace platform {
class Window;
}

// The game's only sound facility: 200 numbered slots, each holding at most one playable
// sound. Music plays in the primary role (starting a music slot replaces the music that
// was playing); effects play over it. Playing a slot first cuts off its own previous
// playback. Slots 0..3 hold music, 100..109 effects.
class SoundBank {
 public:
  static constexpr int kSlotCount = 200;

  SoundBank();
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  bool Init(platform::Window* window);
  bool LoadWave(std::string path, int slot);
  bool LoadOgg(std::string path, int slot, bool scrambled);
  bool Play(int slot, bool loop, bool primary);
  bool Stop(int slot, bool noWait);
  bool StopAll();
  void Shutdown();

  bool IsInitialised() const { return initialised_; }

 private:
  bool initialised_ = false;
};

// The program-wide reference through which the stage's actors play their sounds; set by
// the loading scene.
extern SoundBank* soundBankRef;
