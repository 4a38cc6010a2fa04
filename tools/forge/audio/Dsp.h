#pragma once
#include <cmath>
#include <cstdint>

// Small signal-processing pieces shared by the music and the effects generators.
namespace forgeaudio {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.f * kPi;

// A private generator: every noise is seeded from the note or effect it belongs to,
// so the same score always renders the same samples.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    if (state_ == 0) state_ = 1;
  }
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  float White() { return static_cast<float>(Next() >> 8) * (2.f / 16777216.f) - 1.f; }

 private:
  uint32_t state_;
};

inline float MidiToHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// Softens the step of a naive saw or pulse edge so high notes do not alias.
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

// Band-limited saw and pulse for a phase in [0, 1) advancing dt per sample.
inline float SawWave(float t, float dt) { return 2.f * t - 1.f - PolyBlep(t, dt); }
inline float PulseWave(float t, float dt, float duty) {
  float out = t < duty ? 1.f : -1.f;
  out += PolyBlep(t, dt);
  return out - PolyBlep(t - duty + (t < duty ? 1.f : 0.f), dt);
}

// Zero-delay state-variable filter (stable under fast cut-off sweeps).
class Svf {
 public:
  void Set(float cutoffHz, float resonance) {
    float fc = std::fmin(std::fmax(cutoffHz, 20.f), 0.45f * kSampleRate);
    float g = std::tan(kPi * fc / kSampleRate);
    float k = 2.f - 1.9f * std::fmin(std::fmax(resonance, 0.f), 1.f);
    a1_ = 1.f / (1.f + g * (g + k));
    a2_ = g * a1_;
    a3_ = g * a2_;
    k_ = k;
  }
  // Returns the low-pass output; band and high are kept for callers that want them.
  float Process(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.f * v1 - ic1_;
    ic2_ = 2.f * v2 - ic2_;
    band = v1;
    high = x - k_ * v1 - v2;
    return v2;
  }
  float band = 0.f, high = 0.f;

 private:
  float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 2, ic1_ = 0, ic2_ = 0;
};

}  // namespace forgeaudio
