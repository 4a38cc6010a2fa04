/*
 * Renders a score into a stereo loop whose end runs on into its start, and measures and sets peak
 * levels. Each note is rendered in mono, then panned into a dry bus and, if its instrument asks
 * for it, into the echo and room buses. The effects run on those buses, the three are summed, and
 * what rings on past the loop's end is added to its beginning. The buses are therefore longer than
 * the result, which is cut to the loop's length last.
 */
#include "tools/forge/audio/LoopRender.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/audio/Dsp.h"
#include "tools/forge/audio/Space.h"
#include "tools/forge/audio/Voice.h"

namespace forgeaudio {
namespace {

// All three have the same length, loop plus tail, so they can be summed frame by frame.
struct Buses {
  StereoBuffer dry, echo, room;
};

void Resize(StereoBuffer& b, size_t frames) {
  b.left.assign(frames, 0.f);
  b.right.assign(frames, 0.f);
}

// Adds to what is already there, so notes may overlap. A sound that runs past the buffer is cut,
// and one that starts beyond it adds nothing.
void AddPanned(const std::vector<float>& mono, size_t start, float pan, float gain, StereoBuffer& to) {
  // Constant power: a centred sound gets unity on both sides, a hard-panned one sqrt(2) on one.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * kPi / 4.f;
  const float gainL = std::cos(angle) * std::sqrt(2.f) * gain;
  const float gainR = std::sin(angle) * std::sqrt(2.f) * gain;
  const size_t end = std::min(to.Frames(), start + mono.size());
  for (size_t i = start; i < end; ++i) {
    to.left[i] += mono[i - start] * gainL;
    to.right[i] += mono[i - start] * gainR;
  }
}

}  // namespace

StereoBuffer RenderLoop(const Score& score) {
  const double secondsPerTick = score.SecondsPerTick();
  const size_t loopFrames = static_cast<size_t>(std::llround(score.LengthSeconds() * kSampleRate));
  // Room for notes and echoes to ring out: a 2 s bar still gets 4 s, a 6 s bar gets 6 s. The fade
  // below needs at least its one second.
  const double tailSeconds = std::max(score.BarSeconds(), 4.0);
  const size_t tailFrames = static_cast<size_t>(tailSeconds * kSampleRate);
  const size_t frames = loopFrames + tailFrames;

  Buses buses;
  Resize(buses.dry, frames);
  Resize(buses.echo, frames);
  Resize(buses.room, frames);

  for (size_t n = 0; n < score.notes.size(); ++n) {
    const Note& note = score.notes[n];
    const Instrument& inst = score.instruments[static_cast<size_t>(note.instrument)];
    // Computed from the absolute tick, so each start is rounded once and errors don't add up over
    // the piece.
    const size_t start = static_cast<size_t>(std::llround(note.startTick * secondsPerTick * kSampleRate));
    // Taken from the note's place in the score: note 0 gets 17, note 1 gets 7936. Inserting a note
    // therefore changes the seeds of those after it.
    const uint32_t seed = static_cast<uint32_t>(n) * 7919u + 17u;
    std::vector<float> sound;
    float pan = inst.pan;
    if (note.drum != Drum::None) {
      // Drum hits are full-scale; this puts a kit at vol=1 level with a lead at vol=0.3.
      constexpr float kDrumLevel = 0.35f;
      sound = RenderDrum(note.drum, note.velocity * inst.volume * kDrumLevel, seed);
      pan = std::clamp(pan + DrumPan(note.drum), -1.f, 1.f);
    } else {
      double gate = note.lengthTicks * secondsPerTick * note.gateEighths / 8.0;
      // A shortened note keeps at least 20 ms: a 30 ms note at four eighths would last 15 ms and
      // is raised to 20. A full gate is left exact.
      if (note.gateEighths < 8) gate = std::max(gate, 0.02);
      sound = RenderVoice(inst, note.pitch, note.velocity, gate, seed);
    }
    AddPanned(sound, start, pan, 1.f, buses.dry);
    if (inst.echo > 0.f) AddPanned(sound, start, pan, inst.echo, buses.echo);
    if (inst.reverb > 0.f) AddPanned(sound, start, pan, inst.reverb, buses.room);
  }

  // Beats become seconds here: 0.75 beats at tempo 120 is 0.375 s.
  PingPongDelay(buses.echo.left, buses.echo.right, static_cast<float>(score.delayBeats * 60.0 / score.tempo),
                score.delayFeedback);
  // The echoes sit in the same room as the instruments.
  for (size_t i = 0; i < frames; ++i) {
    buses.room.left[i] += 0.3f * buses.echo.left[i];
    buses.room.right[i] += 0.3f * buses.echo.right[i];
  }
  Reverb(buses.room.left, buses.room.right, score.reverbSize, score.reverbDamp);

  StereoBuffer mix;
  Resize(mix, frames);
  for (size_t i = 0; i < frames; ++i) {
    mix.left[i] = buses.dry.left[i] + buses.echo.left[i] + buses.room.left[i];
    mix.right[i] = buses.dry.right[i] + buses.echo.right[i] + buses.room.right[i];
  }

  // Fold the tail onto the start; its last second fades out so the fold leaves no edge behind.
  const size_t fadeFrames = kSampleRate;
  // The second test covers a loop shorter than its tail: only one loop's length of tail is folded
  // in. It also keeps the frames written apart from those read.
  for (size_t i = 0; i < tailFrames && i < loopFrames; ++i) {
    // With a 4 s tail of 176400 frames the gain stays 1 up to frame 132300, is 0.5 at 154350 and
    // nearly 0 at the last.
    float fade = i + fadeFrames < tailFrames ? 1.f : static_cast<float>(tailFrames - i) / fadeFrames;
    mix.left[i] += mix.left[loopFrames + i] * fade;
    mix.right[i] += mix.right[loopFrames + i] * fade;
  }
  mix.left.resize(loopFrames);
  mix.right.resize(loopFrames);
  return mix;
}

// Full scale, 1.0, gives 0 and 0.5 gives about -6. Near silence returns -200, which avoids the
// logarithm of zero and which ScaleToPeak tests for.
float PeakDbfs(const StereoBuffer& buffer) {
  float peak = 0.f;
  for (float s : buffer.left) peak = std::max(peak, std::fabs(s));
  for (float s : buffer.right) peak = std::max(peak, std::fabs(s));
  return peak > 1e-10f ? 20.f * std::log10(peak) : -200.f;
}

void ScaleToPeak(StereoBuffer& buffer, float peakDbfs) {
  const float current = PeakDbfs(buffer);
  if (current <= -200.f) return;
  // One gain for both sides keeps the stereo balance. Going from a peak of -8 to -2 is 6 dB, a
  // factor of about 2.
  const float gain = std::pow(10.f, (peakDbfs - current) / 20.f);
  for (float& s : buffer.left) s *= gain;
  for (float& s : buffer.right) s *= gain;
}

}  // namespace forgeaudio
