#pragma once
#include <string>
#include <vector>

namespace forgeaudio {

struct SoundEffect {
  std::string file;           // effect1.wav … effect10.wav
  std::vector<float> samples;  // mono, 44.1 kHz, already at its playing level
};

// The game's ten effects, in slot order: explosion, machine gun, cursor, confirm, laser,
// enemy fire, hit spark, radio chirp (for the story scripts), boss shot and bomb.
std::vector<SoundEffect> MakeSoundEffects();

}  // namespace forgeaudio
