#pragma once
#include <cstddef>
#include <vector>

#include "tools/forge/audio/Score.h"

namespace forgeaudio {

struct StereoBuffer {
  std::vector<float> left, right;
  size_t Frames() const { return left.size(); }
};

// Renders a score as a seamless loop: exactly the score's length, with the release, echo and
// reverb tails that ring past the end folded back onto the beginning, so that playing the
// file over and over sounds like one unbroken performance.
StereoBuffer RenderLoop(const Score& score);

// Largest absolute sample of either side, in dBFS (silence gives -200).
float PeakDbfs(const StereoBuffer& buffer);

// Scales the buffer so that its largest sample sits at the given level.
void ScaleToPeak(StereoBuffer& buffer, float peakDbfs);

}  // namespace forgeaudio
