/*
 * Turns notes and drum hits into mono float buffers, one sample at a time at kSampleRate.
 * RenderVoice sizes its buffer from gate plus release, then takes each sample through pitch, wave
 * source, optional filter and Envelope. RenderDrum picks a length and a filter setting per drum,
 * then mixes tone, filtered noise and Metal by that drum's formula. Phases, filters and noise
 * sources are locals of a call, so the sample loops must run in time order but calls do not depend
 * on one another.
 */
#include "tools/forge/audio/Voice.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/audio/Dsp.h"

namespace forgeaudio {
namespace {

// Keeps its phase in turns, 0 up to 1, so a change of pitch between samples bends the wave without
// a jump.
class Oscillator {
 public:
  Oscillator(Wave wave, float duty, uint32_t seed) : wave_(wave), duty_(duty), noise_(seed) {}

  // Returns the sample at the current phase, then steps on. The step dt is the fraction of a cycle
  // per sample: at a rate of 48000, 480 Hz would give 0.01.
  float Next(float hz) {
    const float dt = hz / kSampleRate;
    float t = phase_;
    float out = 0.f;
    switch (wave_) {
      case Wave::Saw: out = SawWave(t, dt); break;
      case Wave::Square: out = PulseWave(t, dt, duty_); break;
      // After the negation the wave starts at +1 (t = 0), reaches -1 at t = 0.5 and climbs back.
      case Wave::Triangle: out = 1.f - 4.f * std::fabs(t - 0.5f); out = -out; break;
      case Wave::Noise: out = noise_.White(); break;
      default: out = std::sin(kTwoPi * t); break;
    }
    phase_ += dt;
    // One subtraction is enough as long as hz stays below the sample rate, since dt is then under
    // 1.
    if (phase_ >= 1.f) phase_ -= 1.f;
    return out;
  }

 private:
  Wave wave_;
  float duty_;
  Noise noise_;
  float phase_ = 0.f;
};

// Linear attack, then an exponential fall to sustain, then release. While the note is held,
// releaseFrom follows the level, so a note let go in mid-attack fades from where it had got to.
// This needs calls in rising t; with a gate of zero releaseFrom keeps its starting 0 and the note
// is silent.
float Envelope(const Instrument& inst, float t, float gate, float& releaseFrom) {
  float level;
  // An attack of zero fails this test at t = 0, so the division is not reached.
  if (t < inst.attack) level = t / inst.attack;
  else if (inst.decay <= 0.f) level = inst.sustain;
  else level = inst.sustain + (1.f - inst.sustain) * std::exp(-(t - inst.attack) * 5.f / inst.decay);
  if (t < gate) {
    releaseFrom = level;
    return level;
  }
  // exp(-6.9) is about 0.001, so the sound is down by 60 dB when the release time is over. The
  // 0.005 floor must match the one in RenderVoice, which ends the buffer at that point.
  return releaseFrom * std::exp(-(t - gate) * 6.9f / std::max(inst.release, 0.005f));
}

}  // namespace

std::vector<float> RenderVoice(const Instrument& inst, float pitch, float velocity, double gateSeconds, uint32_t seed) {
  const float gate = static_cast<float>(gateSeconds);
  const float release = std::max(inst.release, 0.005f);
  const size_t count = static_cast<size_t>((gate + release) * kSampleRate) + 1;
  std::vector<float> out(count);

  const float baseHz = MidiToHz(pitch);
  // Cents divided by 2400 is half the detune in octaves, as one oscillator goes up and the other
  // down. For 12 cents the factor is about 1.0035, 6 cents each way.
  const float spread = inst.detuneCents > 0.f ? std::pow(2.f, inst.detuneCents / 2400.f) : 1.f;
  // The altered seed gives the second oscillator a noise sequence of its own.
  Oscillator oscA(inst.wave, inst.duty, seed), oscB(inst.wave, inst.duty, seed ^ 0x5bd1e995u);
  float fmCarrier = 0.f, fmModulator = 0.f;
  Svf filter;
  const bool filtered = inst.cutoff > 0.f;
  float releaseFrom = 0.f;
  const float amplitude = inst.volume * velocity;

  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    float bend = 0.f;
    if (inst.vibratoDepth > 0.f && t > inst.vibratoDelay) {
      // Vibrato grows over a quarter second, and its sine starts at zero when the delay ends, so
      // the pitch does not jump.
      float fadeIn = std::min((t - inst.vibratoDelay) / 0.25f, 1.f);
      bend = inst.vibratoDepth * fadeIn * std::sin(kTwoPi * inst.vibratoRate * (t - inst.vibratoDelay));
    }
    const float hz = baseHz * std::pow(2.f, bend / 12.f);

    float x;
    if (inst.wave == Wave::Fm) {
      // The modulation index falls from fmIndex towards fmIndex * fmSustain, making the tone
      // duller as it rings.
      float index = inst.fmIndex * (inst.fmSustain + (1.f - inst.fmSustain) * std::exp(-t / std::max(inst.fmDecay, 0.001f)));
      x = std::sin(kTwoPi * fmCarrier + index * std::sin(kTwoPi * fmModulator));
      fmCarrier += hz / kSampleRate;
      fmModulator += hz * inst.fmRatio / kSampleRate;
      // Dropping whole turns leaves the sines unchanged and keeps the floats small enough to stay
      // precise.
      fmCarrier -= std::floor(fmCarrier);
      fmModulator -= std::floor(fmModulator);
    } else if (spread > 1.f) {
      x = 0.5f * (oscA.Next(hz * spread) + oscB.Next(hz / spread));
    } else {
      x = oscA.Next(hz);
    }

    if (filtered) {
      // The cutoff is refreshed every 16 samples to save work; i = 0 qualifies, so the filter is
      // set before its first sample.
      if (i % 16 == 0) {
        float cutoff = inst.cutoff + inst.filterEnv * velocity * std::exp(-t / std::max(inst.filterDecay, 0.001f));
        filter.Set(cutoff, inst.resonance);
      }
      x = filter.Process(x);
    }
    out[i] = x * amplitude * Envelope(inst, t, gate, releaseFrom);
  }
  return out;
}

namespace {

// Six detuned squares: the metallic body of hats and cymbals.
float Metal(float t) {
  static const float kHz[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
  float sum = 0.f;
  for (float hz : kHz) {
    // The factor 2 makes each square sound an octave above its listed value: 205.3 gives 410.6 Hz.
    float p = t * hz * 2.f;
    sum += (p - std::floor(p)) < 0.5f ? 1.f : -1.f;
  }
  return sum / 6.f;
}

}  // namespace

std::vector<float> RenderDrum(Drum drum, float velocity, uint32_t seed) {
  float seconds = 0.3f;
  switch (drum) {
    case Drum::Kick: seconds = 0.5f; break;
    case Drum::Snare: seconds = 0.35f; break;
    case Drum::HatClosed: seconds = 0.09f; break;
    case Drum::HatOpen: seconds = 0.45f; break;
    case Drum::TomLow: case Drum::TomHigh: seconds = 0.5f; break;
    case Drum::Crash: seconds = 2.2f; break;
    // Leaves before any buffer is made, so callers get an empty vector.
    case Drum::None: return {};
  }
  const size_t count = static_cast<size_t>(seconds * kSampleRate);
  std::vector<float> out(count);
  Noise noise(seed);
  Svf filter;
  float phase = 0.f;

  switch (drum) {
    case Drum::Kick: filter.Set(3000.f, 0.f); break;
    case Drum::Snare: filter.Set(1800.f, 0.2f); break;
    case Drum::HatClosed: case Drum::HatOpen: filter.Set(7500.f, 0.3f); break;
    case Drum::Crash: filter.Set(4500.f, 0.2f); break;
    default: filter.Set(800.f, 0.f); break;
  }

  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float n = noise.White();
    // The return value is dropped on purpose: the branches below read filter.high and filter.band,
    // which this call must have updated first.
    filter.Process(n);
    float x = 0.f;
    switch (drum) {
      case Drum::Kick: {
        // The pitch drops from 166 Hz towards 46 Hz. Adding up phase keeps the sweep smooth, which
        // sin(hz * t) would not.
        float hz = 46.f + 120.f * std::exp(-t / 0.03f);
        phase += hz / kSampleRate;
        float body = std::sin(kTwoPi * phase) * std::exp(-t / 0.22f);
        float click = n * std::exp(-t / 0.004f) * 0.25f;
        // Dividing by tanh(1.6) maps an input of 1 back to 1 while lifting quieter parts: 0.5
        // becomes about 0.72.
        x = std::tanh(1.6f * (body + click)) / std::tanh(1.6f);
        break;
      }
      case Drum::Snare: {
        float hz = 180.f + 40.f * std::exp(-t / 0.02f);
        phase += hz / kSampleRate;
        float tone = std::sin(kTwoPi * phase) * std::exp(-t / 0.045f) * 0.55f;
        float rattle = (filter.high * 0.7f + filter.band * 0.5f) * std::exp(-t / 0.1f) * 0.75f;
        x = tone + rattle;
        break;
      }
      case Drum::HatClosed:
      case Drum::HatOpen: {
        float decay = drum == Drum::HatClosed ? 0.018f : 0.12f;
        x = (filter.high * 0.6f + Metal(t) * 0.25f) * std::exp(-t / decay);
        break;
      }
      case Drum::TomLow:
      case Drum::TomHigh: {
        float base = drum == Drum::TomLow ? 95.f : 145.f;
        // Starts at 1.6 times the base, so the low tom falls from 152 Hz towards 95 Hz.
        float hz = base * (1.f + 0.6f * std::exp(-t / 0.05f));
        phase += hz / kSampleRate;
        x = (std::sin(kTwoPi * phase) + filter.band * 0.3f * std::exp(-t / 0.03f)) * std::exp(-t / 0.16f);
        break;
      }
      case Drum::Crash: {
        x = (filter.high * 0.55f + Metal(t * 1.7f) * 0.2f) * std::exp(-t / 0.55f);
        break;
      }
      case Drum::None: break;
    }
    // A 1 ms onset and a 20 ms fade at the end keep every hit free of clicks.
    float edge = std::min(1.f, t / 0.001f) * std::min(1.f, (seconds - t) / 0.02f);
    out[i] = x * edge * velocity;
  }
  return out;
}

float DrumPan(Drum drum) {
  switch (drum) {
    case Drum::HatClosed: case Drum::HatOpen: return 0.3f;
    case Drum::TomLow: return -0.3f;
    case Drum::TomHigh: return 0.2f;
    case Drum::Crash: return -0.25f;
    default: return 0.f;
  }
}

}  // namespace forgeaudio
