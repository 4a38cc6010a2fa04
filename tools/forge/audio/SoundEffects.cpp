/*
 * Synthesizes short mono effects from oscillators, filters and noise, and pairs them with file
 * names. A recipe sets up its sources and hands Synthesize a lambda that returns the sample for a
 * time t; Finish then fades the ends and scales the peak. The lambdas capture their sources by
 * value and, where marked mutable, carry phases and filter memory from one sample to the next, so
 * they must be called in time order, once per sample. The final peak depends on the level given to
 * Finish, while gains inside a recipe set just the balance of its layers.
 */
#include "tools/forge/audio/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/forge/audio/Dsp.h"

namespace forgeaudio {
namespace {

// Runs body(t) for every sample of the given duration.
std::vector<float> Synthesize(float seconds, const std::function<float(float)>& body) {
  std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = body(static_cast<float>(i) / kSampleRate);
  return out;
}

// Short fades at both ends and a fixed peak level: no clicks, and loudness chosen per use.
std::vector<float> Finish(std::vector<float> s, float peakDbfs, float fadeOutSeconds = 0.015f) {
  const size_t fadeIn = kSampleRate / 500;  // 2 ms
  // The limit keeps the index in the fade-out loop from running below zero when the sound is
  // shorter than the fade.
  const size_t fadeOut = std::min(s.size(), static_cast<size_t>(fadeOutSeconds * kSampleRate));
  for (size_t i = 0; i < fadeIn && i < s.size(); ++i) s[i] *= static_cast<float>(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
  // Measured after the fades, so the level holds for the finished samples. A level of -14 dBFS,
  // for instance, is 10^(-0.7), about 0.2 of full scale.
  float peak = 0.f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // Silence stays as it is; scaling it would divide by zero.
  if (peak > 0.f) {
    const float gain = std::pow(10.f, peakDbfs / 20.f) / peak;
    for (float& v : s) v *= gain;
  }
  return s;
}

// A band-limited pulse at the given phase and frequency, so bright sweeps do not alias.
float Square(float phase, float hz, float duty = 0.5f) {
  // Taking the fraction lets callers pass a running product such as t * hz. The second argument is
  // the phase step per sample.
  return PulseWave(phase - std::floor(phase), hz / kSampleRate, duty);
}

// A sweep that falls (or rises) exponentially from one frequency towards another.
struct Sweep {
  // After the given time about 37% of the distance is left: from 1500 towards 420 Hz with time
  // 0.018, the pitch at t = 0.018 is 420 + 1080 * 0.368, about 817 Hz.
  float from, to, time;
  float phase = 0.f;
  float Hz(float t) const { return to + (from - to) * std::exp(-t / time); }
  // Sums the frequency sample by sample, because a changing frequency times t would give the wrong
  // pitch. A call moves one sample on, so a recipe calls it once per sample and stores the phase
  // if two waveforms need it.
  float Advance(float t) {
    phase += Hz(t) / kSampleRate;
    phase -= std::floor(phase);
    return phase;
  }
};

// Layers darkening noise, a low rumble and a falling sine thump. They decay over bodyDecay times
// 1, 1.6 and 0.6, so the rumble lasts longest: with 0.32 s that is 0.32, 0.51 and 0.19 s. The
// result has not been through Finish, so Bomb can mix two of them before setting the level.
std::vector<float> Boom(float seconds, float bodyDecay, float lowHz, float highHz, float subHz, uint32_t seed) {
  Noise noise(seed);
  Svf tone, rumble;
  Sweep sub{subHz * 2.2f, subHz, 0.08f};
  float crackle = 0.f;
  return Synthesize(seconds, [=](float t) mutable {
    float cutoff = lowHz + (highHz - lowHz) * std::exp(-t / (bodyDecay * 0.7f));
    tone.Set(cutoff, 0.25f);
    rumble.Set(120.f, 0.1f);
    float n = noise.White();
    float body = tone.Process(n) * std::exp(-t / bodyDecay);
    float low = rumble.Process(n) * 2.5f * std::exp(-t / (bodyDecay * 1.6f));
    float thump = std::sin(kTwoPi * sub.Advance(t)) * std::exp(-t / (bodyDecay * 0.6f));
    // Sparse debris crackles in the first part of the blast.
    if ((noise.Next() & 1023u) < 3u && t < seconds * 0.5f) crackle = noise.White();
    // A crackle is a sudden jump that shrinks by 0.5% per sample, to about 37% after 200 samples.
    crackle *= 0.995f;
    float out = body + 0.8f * low + 0.9f * thump + 0.25f * crackle * std::exp(-t / (bodyDecay * 1.2f));
    return std::tanh(1.8f * out);
  });
}

std::vector<float> Explosion() { return Finish(Boom(1.6f, 0.32f, 150.f, 4200.f, 42.f, 101), -4.f, 0.3f); }

std::vector<float> Bomb() {
  std::vector<float> a = Boom(2.7f, 0.6f, 70.f, 6500.f, 30.f, 202);
  // A second, darker roll a moment later makes the blast feel larger than an enemy's.
  std::vector<float> b = Boom(2.4f, 0.7f, 60.f, 1200.f, 26.f, 303);
  const size_t offset = static_cast<size_t>(0.12f * kSampleRate);
  // The second roll ends at 0.12 + 2.4 = 2.52 s, inside the first one's 2.7 s. With other lengths
  // the index tests would cut it off.
  for (size_t i = 0; i + offset < a.size() && i < b.size(); ++i) a[i + offset] += 0.7f * b[i];
  return Finish(a, -3.f, 0.5f);
}

std::vector<float> MachineGun() {
  Noise noise(404);
  Svf hiss;
  hiss.Set(3500.f, 0.f);
  Sweep pitch{1500.f, 420.f, 0.018f};
  Sweep knock{260.f, 90.f, 0.02f};
  return Finish(Synthesize(0.085f, [=](float t) mutable {
                  // The filter has to run before its high output is read below, so that the value
                  // belongs to this sample.
                  hiss.Process(noise.White());
                  float snap = Square(pitch.Advance(t), pitch.Hz(t), 0.3f) * 0.45f * std::exp(-t / 0.022f);
                  float air = hiss.high * 0.6f * std::exp(-t / 0.01f);
                  float body = std::sin(kTwoPi * knock.Advance(t)) * 0.6f * std::exp(-t / 0.025f);
                  return snap + air + body;
                }),
                -15.f, 0.02f);
}

std::vector<float> CursorBlip() {
  Svf soften;
  soften.Set(5000.f, 0.f);
  return Finish(Synthesize(0.07f, [=](float t) mutable {
                  float hz = t < 0.018f ? 1568.f : 2093.f;
                  return soften.Process(Square(t * hz, hz, 0.25f)) * std::exp(-t / 0.03f);
                }),
                -14.f, 0.02f);
}

std::vector<float> ConfirmChime() {
  // Two bell strikes a fifth apart, bright FM tones that ring out.
  auto bell = [](float t, float hz) {
    // Later strikes are called with t - 0.075. Without this test their decay factor would be above
    // 1 before they start.
    if (t < 0.f) return 0.f;
    // The modulation falls from 2.5 towards 0.3 with half the time constant of the loudness, so
    // the strike is bright and the ring purer.
    float index = 2.2f * std::exp(-t / 0.08f) + 0.3f;
    return std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * 2.f * t)) * std::exp(-t / 0.16f) *
           std::min(1.f, t / 0.002f);
  };
  return Finish(Synthesize(0.65f, [=](float t) {
                  return 0.7f * bell(t, 1318.5f) + 0.7f * bell(t - 0.075f, 1975.5f) + 0.35f * bell(t - 0.075f, 2637.f);
                }),
                -9.f, 0.08f);
}

std::vector<float> Laser() {
  Svf tone;
  tone.Set(6000.f, 0.2f);
  // Both sweeps share one time constant and b's ends are 1.503 times a's, so the interval stays a
  // slightly wide fifth all the way down.
  Sweep a{2600.f, 320.f, 0.07f}, b{2600.f * 1.503f, 320.f * 1.503f, 0.07f};
  return Finish(Synthesize(0.38f, [=](float t) mutable {
                  float pa = a.Advance(t), pb = b.Advance(t);
                  float x = SawWave(pa, a.Hz(t) / kSampleRate) * 0.6f + Square(pb, b.Hz(t)) * 0.3f;
                  float shimmer = 0.75f + 0.25f * std::sin(kTwoPi * 45.f * t);
                  float env = std::min(1.f, t / 0.004f) * std::exp(-t / 0.11f);
                  return tone.Process(x) * shimmer * env;
                }),
                -12.f, 0.05f);
}

std::vector<float> EnemyFire() {
  Sweep pitch{950.f, 210.f, 0.045f};
  Svf soften;
  soften.Set(3500.f, 0.f);
  return Finish(Synthesize(0.2f, [=](float t) mutable {
                  float p = pitch.Advance(t);
                  // The second term is a triangle drawn from the same phase: -1 at p = 0, 0 at
                  // 0.25 and 1 at 0.5.
                  float x = 0.6f * Square(p, pitch.Hz(t)) + 0.6f * (1.f - 4.f * std::fabs(p - 0.5f));
                  return soften.Process(x) * std::exp(-t / 0.055f);
                }),
                -14.f, 0.04f);
}

std::vector<float> HitSpark() {
  Noise noise(707);
  Svf band;
  band.Set(5200.f, 0.6f);
  return Finish(Synthesize(0.14f, [=](float t) mutable {
                  band.Process(noise.White());
                  float crack = band.band * std::exp(-t / 0.012f);
                  float ping = (std::sin(kTwoPi * 3150.f * t) + 0.6f * std::sin(kTwoPi * 4730.f * t)) * 0.35f *
                               std::exp(-t / 0.035f);
                  return crack + ping;
                }),
                -13.f, 0.03f);
}

std::vector<float> RadioChirp() {
  // A rising beep, a breath of static, and a falling beep: a radio channel opening.
  Noise noise(808);
  Svf radio, statics;
  radio.Set(2600.f, 0.3f);
  statics.Set(2200.f, 0.5f);
  float phase = 0.f;
  return Finish(Synthesize(0.7f, [=](float t) mutable {
                  float hz = 0.f, beep = 0.f;
                  if (t < 0.09f) {
                    hz = 900.f + 1500.f * (t / 0.09f);
                    // Rises over 3 ms and reaches 0 again just as the beep ends, so that cutting
                    // it off makes no click.
                    beep = std::min(1.f, t / 0.003f) * std::min(1.f, (0.09f - t) / 0.006f);
                  } else if (t > 0.55f && t < 0.66f) {
                    float u = t - 0.55f;
                    hz = 2200.f - 1000.f * (u / 0.11f);
                    beep = std::min(1.f, u / 0.003f) * std::min(1.f, (0.11f - u) / 0.006f);
                  }
                  phase += hz / kSampleRate;
                  phase -= std::floor(phase);
                  statics.Process(noise.White());
                  float hiss = 0.f;
                  // Half a sine over 0.52 s, which is 0 at both ends and highest at t = 0.34. It
                  // overlaps the end of the first beep and the start of the second.
                  if (t > 0.08f && t < 0.6f) hiss = statics.band * 0.5f * std::sin(kPi * (t - 0.08f) / 0.52f);
                  return radio.Process(Square(phase, hz) * 0.5f * beep + hiss);
                }),
                -11.f, 0.03f);
}

std::vector<float> BossShot() {
  Noise noise(909);
  Svf body, air;
  air.Set(900.f, 0.1f);
  Sweep pitch{240.f, 65.f, 0.09f};
  float fm = 0.f;
  return Finish(Synthesize(0.55f, [=](float t) mutable {
                  float p = pitch.Advance(t);
                  // The modulator runs at 1.5 times the swept pitch and needs a phase of its own,
                  // so the growl keeps its character as it falls.
                  fm += pitch.Hz(t) * 1.5f / kSampleRate;
                  fm -= std::floor(fm);
                  float growl = std::sin(kTwoPi * p + 2.5f * std::exp(-t / 0.15f) * std::sin(kTwoPi * fm));
                  float saw = SawWave(p, pitch.Hz(t) / kSampleRate);
                  body.Set(300.f + 2500.f * std::exp(-t / 0.06f), 0.4f);
                  float x = body.Process(0.6f * saw + 0.6f * growl);
                  float blast = air.Process(noise.White()) * 1.2f * std::exp(-t / 0.05f);
                  // The decay is applied outside tanh, so the distortion does not ease as the
                  // sound fades, unlike in Boom, where tanh comes last.
                  return std::tanh(1.5f * (x + blast)) * std::exp(-t / 0.17f);
                }),
                -9.f, 0.06f);
}

}  // namespace

std::vector<SoundEffect> MakeSoundEffects() {
  // The levels differ on purpose between slots: the bomb at -3 dBFS peaks about four times as high
  // as the machine gun at -15.
  return {{"effect1.wav", Explosion()},   {"effect2.wav", MachineGun()}, {"effect3.wav", CursorBlip()},
          {"effect4.wav", ConfirmChime()}, {"effect5.wav", Laser()},      {"effect6.wav", EnemyFire()},
          {"effect7.wav", HitSpark()},     {"effect8.wav", RadioChirp()}, {"effect9.wav", BossShot()},
          {"effect10.wav", Bomb()}};
}

}  // namespace forgeaudio
