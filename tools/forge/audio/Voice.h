#pragma once
#include <cstdint>
#include <vector>

#include "tools/forge/audio/Score.h"

namespace forgeaudio {

// One note of a melodic instrument, mono, from its start to the end of its release.
// gateSeconds is how long the note is held; seed feeds the noise wave.
std::vector<float> RenderVoice(const Instrument& inst, float pitch, float velocity, double gateSeconds, uint32_t seed);

// One hit of the drum kit, mono, with its whole decay.
std::vector<float> RenderDrum(Drum drum, float velocity, uint32_t seed);

// Where each drum sits in the stereo picture (-1 left .. 1 right).
float DrumPan(Drum drum);

}  // namespace forgeaudio
