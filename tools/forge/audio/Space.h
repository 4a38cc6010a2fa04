#pragma once
#include <vector>

// The room around the instruments: a ping-pong echo and a small plate-like reverb.
// Both run over whole buffers in place, turning a send bus into its wet return.
namespace forgeaudio {

void PingPongDelay(std::vector<float>& left, std::vector<float>& right, float delaySeconds, float feedback);

void Reverb(std::vector<float>& left, std::vector<float>& right, float size, float damping);

}  // namespace forgeaudio
