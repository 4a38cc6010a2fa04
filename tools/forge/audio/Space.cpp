#include "tools/forge/audio/Space.h"

#include <algorithm>
#include <cstddef>

#include "tools/forge/audio/Dsp.h"

namespace forgeaudio {

void PingPongDelay(std::vector<float>& left, std::vector<float>& right, float delaySeconds, float feedback) {
  const size_t length = std::max<size_t>(1, static_cast<size_t>(delaySeconds * kSampleRate));
  std::vector<float> lineL(length), lineR(length);
  float toneL = 0.f, toneR = 0.f;
  size_t at = 0;
  for (size_t i = 0; i < left.size(); ++i) {
    const float outL = lineL[at], outR = lineR[at];
    // Each repeat loses some treble, like a tape echo, so the repeats sit behind the dry sound.
    toneL += 0.35f * (outL - toneL);
    toneR += 0.35f * (outR - toneR);
    lineL[at] = 0.5f * (left[i] + right[i]) + toneR * feedback;
    lineR[at] = toneL * feedback;
    left[i] = outL;
    right[i] = outR;
    if (++at == length) at = 0;
  }
}

namespace {

class Comb {
 public:
  explicit Comb(size_t size) : buffer_(size) {}
  float Process(float in, float feedback, float damp) {
    float out = buffer_[at_];
    store_ = out * (1.f - damp) + store_ * damp;
    buffer_[at_] = in + store_ * feedback;
    if (++at_ == buffer_.size()) at_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t at_ = 0;
  float store_ = 0.f;
};

class Allpass {
 public:
  explicit Allpass(size_t size) : buffer_(size) {}
  float Process(float in) {
    float delayed = buffer_[at_];
    buffer_[at_] = in + delayed * 0.5f;
    if (++at_ == buffer_.size()) at_ = 0;
    return delayed - in;
  }

 private:
  std::vector<float> buffer_;
  size_t at_ = 0;
};

}  // namespace

// A Schroeder-Moorer reverb: eight damped combs in parallel, four all-passes in series, per side,
// with the right side's delays slightly longer for width.
void Reverb(std::vector<float>& left, std::vector<float>& right, float size, float damping) {
  static const size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const size_t kAllpasses[] = {556, 441, 341, 225};
  constexpr size_t kSpread = 23;
  std::vector<Comb> combsL, combsR;
  std::vector<Allpass> passesL, passesR;
  for (size_t c : kCombs) {
    combsL.emplace_back(c);
    combsR.emplace_back(c + kSpread);
  }
  for (size_t a : kAllpasses) {
    passesL.emplace_back(a);
    passesR.emplace_back(a + kSpread);
  }
  const float feedback = 0.7f + 0.28f * std::clamp(size, 0.f, 1.f);
  const float damp = 0.4f * std::clamp(damping, 0.f, 1.f);
  // A short pre-delay keeps the attack of the dry notes clear of the reverb.
  const size_t preDelay = kSampleRate / 50;
  std::vector<float> pre(preDelay);
  size_t preAt = 0;
  for (size_t i = 0; i < left.size(); ++i) {
    float in = pre[preAt];
    pre[preAt] = (left[i] + right[i]) * 0.015f;
    if (++preAt == preDelay) preAt = 0;
    float outL = 0.f, outR = 0.f;
    for (size_t c = 0; c < combsL.size(); ++c) {
      outL += combsL[c].Process(in, feedback, damp);
      outR += combsR[c].Process(in, feedback, damp);
    }
    for (size_t a = 0; a < passesL.size(); ++a) {
      outL = passesL[a].Process(outL);
      outR = passesR[a].Process(outR);
    }
    left[i] = outL * 1.5f;
    right[i] = outR * 1.5f;
  }
}

}  // namespace forgeaudio
