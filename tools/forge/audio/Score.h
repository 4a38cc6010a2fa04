#pragma once
#include <string>
#include <vector>

// The game's music is written as text scores (assets/music/*.mml), one file per piece.
//
// A score is a list of directives, one per logical line; a line that starts with white space
// continues the previous one, and ';' starts a comment that runs to the end of the line.
//
//   tempo 150                      quarter notes per minute
//   meter 4                        quarter notes per bar (bar lines '|' are checked against it)
//   delay 0.75 0.35                echo time in quarter notes, feedback
//   reverb 0.7 0.4                 room size and damping, 0..1
//   inst NAME key=value ...        an instrument (keys below)
//   def NAME mml...                a phrase, used in tracks as $NAME
//   track NAME mml...              one voice of the piece; every track must have the same length
//
// Instrument keys: wave=square|triangle|saw|sine|noise|fm|kit, duty, a d s r (ADSR, seconds and
// sustain level), vib=RATE,SEMITONES,DELAY, pan (-1..1), vol, cut (low-pass Hz, 0 = open), res (0..1),
// fenv (Hz added to the cut-off at the note's start) and fdec (its decay, s), detune (cents, doubles the
// oscillator), ratio, index, idec, isus (FM modulator ratio, index, index decay and sustain level),
// echo and rev (delay and reverb send levels).
//
// MML: c d e f g a b with + (sharp) or - (flat), then an optional length (1 2 4 8 16 32, 3 6 12 24 for
// triplets) and dots; r rest; ^LEN ties more time onto the previous note; {ceg}LEN a chord; o N octave,
// > up and < down; l N default length; v N volume 0..15; q N gate in eighths of the length (8 = legato);
// K N transposition in semitones; @NAME instrument; [ ... ]N repeats N times, and a ':' inside skips the
// rest of the group on the last pass; | bar line. With a kit instrument the letters k (kick) s (snare)
// h (closed hat) j (open hat) t (low tom) u (high tom) x (crash) are drum hits.
namespace forgeaudio {

// Whole-note length in ticks: divisible by 2, 3, 4, 8, 16, 32, 64 and triplets of those.
constexpr int kTicksPerWhole = 192;
constexpr int kTicksPerQuarter = kTicksPerWhole / 4;

enum class Wave { Square, Triangle, Saw, Sine, Noise, Fm, Kit };

enum class Drum { None, Kick, Snare, HatClosed, HatOpen, TomLow, TomHigh, Crash };

struct Instrument {
  std::string name;
  Wave wave = Wave::Square;
  float duty = 0.5f;
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
  float vibratoRate = 0.f, vibratoDepth = 0.f, vibratoDelay = 0.2f;
  float pan = 0.f;
  float volume = 0.5f;
  float cutoff = 0.f, resonance = 0.f, filterEnv = 0.f, filterDecay = 0.2f;
  float detuneCents = 0.f;
  float fmRatio = 1.f, fmIndex = 0.f, fmDecay = 0.3f, fmSustain = 0.2f;
  float echo = 0.f, reverb = 0.f;
};

struct Note {
  int startTick = 0;
  int lengthTicks = 0;  // written length, ties included
  int gateEighths = 8;  // how much of the length is held before the release
  float pitch = 60.f;   // MIDI note number
  float velocity = 1.f;
  int instrument = 0;
  Drum drum = Drum::None;
};

struct Score {
  double tempo = 120.0;
  int beatsPerBar = 4;
  float delayBeats = 0.75f, delayFeedback = 0.3f;
  float reverbSize = 0.6f, reverbDamp = 0.4f;
  std::vector<Instrument> instruments;
  std::vector<Note> notes;
  int lengthTicks = 0;

  double SecondsPerTick() const { return 60.0 / tempo / kTicksPerQuarter; }
  double LengthSeconds() const { return lengthTicks * SecondsPerTick(); }
  double BarSeconds() const { return beatsPerBar * kTicksPerQuarter * SecondsPerTick(); }
};

// Parses a score; on failure returns false with a message naming the line or track.
bool ParseScore(const std::string& text, Score& score, std::string& error);

}  // namespace forgeaudio
