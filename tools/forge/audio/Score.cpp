/*
 * Turns the text of a music score into settings, instruments and one flat list of timed notes.
 * Directives are read first and tracks are merely stored, so a track may use a phrase, instrument
 * or meter that stands below it. Each track's text then passes through three stages: phrases are
 * pasted in, repeat groups are unrolled, and a reader walks the plain string that results while
 * moving a tick clock. The readers append to the same score, and their clocks must end on the same
 * tick. A failing step returns false with a message, to which the line or track is added.
 */
#include "tools/forge/audio/Score.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace forgeaudio {
namespace {

// One directive with its continuations joined. The number is that of its first physical line,
// counted from 1, so a mistake in a continuation is reported at the directive's own line.
struct Line {
  int number = 0;
  std::string text;
};

// Joins continuation lines (those starting with white space) onto the directive above them.
std::vector<Line> LogicalLines(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Comments are cut before the blank test, so an indented line holding nothing but a comment is
    // skipped rather than joined.
    if (size_t comment = raw.find(';'); comment != std::string::npos) raw.erase(comment);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.find_first_not_of(" \t") == std::string::npos) continue;
    const bool continues = raw[0] == ' ' || raw[0] == '\t';
    // An indented line with no directive above it has nothing to join and becomes a line of its
    // own.
    if (continues && !lines.empty()) lines.back().text += " " + raw;
    else lines.push_back({number, raw});
  }
  return lines;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for non-ASCII bytes.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Pastes phrases in recursively. Since out is cleared first, it must not be the same string as
// text. With bass defined as "c e", the text "$bass g" becomes " c e  g".
bool ExpandMacros(const std::string& text, const std::map<std::string, std::string>& defs, int depth,
                  std::string& out, std::string& error) {
  // Depth 0 is the track's own text, so phrases can nest sixteen deep before this stops what would
  // otherwise be endless recursion.
  if (depth > 16) {
    error = "phrases nest too deeply (a phrase uses itself?)";
    return false;
  }
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$') {
      out += text[i];
      continue;
    }
    // The longest run of name characters counts, so "$a8" looks up a phrase called a8, not a
    // followed by a length. A lone '$' gives an empty name, which ParseScore never stores, and so
    // fails as unknown.
    size_t end = i + 1;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    std::string name = text.substr(i + 1, end - i - 1);
    auto it = defs.find(name);
    if (it == defs.end()) {
      error = "unknown phrase $" + name;
      return false;
    }
    std::string inner;
    if (!ExpandMacros(it->second, defs, depth + 1, inner, error)) return false;
    // The spaces keep the phrase from fusing with its neighbours: a dot or '+' written right after
    // $NAME cannot alter the phrase's last note.
    out += " " + inner + " ";
    i = end - 1;
  }
  return true;
}

// Unrolls [ ... ]N groups; a top-level ':' in a group marks what the last pass leaves out.
bool ExpandRepeats(const std::string& text, std::string& out, std::string& error) {
  // "[c d : e]3" becomes "c d e c d e c d", apart from spacing: two whole passes, then the part
  // before the colon. Inner groups are unrolled by recursion. A ':' outside a group is copied
  // through, and the reader then rejects it.
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ']') {
      error = "']' without '['";
      return false;
    }
    if (c != '[') {
      out += c;
      continue;
    }
    // Finds the matching bracket by counting levels. Colons of inner groups lie deeper than level
    // 1 and are left to the recursive call; if a group has several of its own, the last one
    // counts.
    int level = 1;
    size_t j = i + 1;
    size_t colon = std::string::npos;
    for (; j < text.size() && level > 0; ++j) {
      if (text[j] == '[') ++level;
      else if (text[j] == ']') --level;
      else if (text[j] == ':' && level == 1) colon = j;
    }
    if (level != 0) {
      error = "'[' without ']'";
      return false;
    }
    size_t close = j - 1;
    int count = 0;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) count = count * 10 + (text[j++] - '0');
    // No number and 0 both mean two passes, while 1 plays just the head. The digits must touch the
    // bracket, or they are left for the reader, which has no case for a bare digit.
    if (count == 0) count = 2;
    std::string whole, head;
    if (!ExpandRepeats(text.substr(i + 1, close - i - 1), whole, error)) return false;
    if (colon != std::string::npos) {
      // A level 1 colon never lies inside an inner group, so the head has balanced brackets. The
      // whole was expanded with its own colon still in it, which is why that is erased next.
      if (!ExpandRepeats(text.substr(i + 1, colon - i - 1), head, error)) return false;
      whole.erase(std::remove(whole.begin(), whole.end(), ':'), whole.end());
    } else {
      head = whole;
    }
    for (int n = 0; n < count - 1; ++n) out += " " + whole + " ";
    out += " " + head + " ";
    i = j - 1;
  }
  return true;
}

// Interprets one unrolled track and appends its notes to the score. Octave, default length,
// volume, gate, transposition and instrument stay in force until changed, also across repeats: "[c
// >]2" plays its second c an octave higher. Text, score and instrument map are held by reference
// and must outlive the reader. Position and clock are not reset, so a reader serves for one Read.
class TrackReader {
 public:
  TrackReader(const std::string& name, const std::string& text, Score& score,
              const std::map<std::string, int>& instrumentIndex)
      : name_(name), text_(text), score_(score), instrumentIndex_(instrumentIndex) {}

  // Step consumes at least one character per call, so the loop ends. The error quotes up to 24
  // characters of the expanded text, starting 8 before the position. The length is set on success
  // alone.
  bool Read(int& lengthTicks, std::string& error) {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
        continue;
      }
      if (!Step(error)) {
        error = "track " + name_ + ": " + error + " near '" + text_.substr(pos_ > 8 ? pos_ - 8 : 0, 24) + "'";
        return false;
      }
    }
    lengthTicks = tick_;
    return true;
  }

 private:
  bool Step(std::string& error) {
    char c = text_[pos_++];
    // Drum letters are tested before the switch, while a kit is selected; with another instrument
    // they end up in the default case as unexpected.
    if (Kit() && std::string("kshjtux").find(c) != std::string::npos) return Hit(c, error);
    switch (c) {
      case 'c': case 'd': case 'e': case 'f': case 'g': case 'a': case 'b': {
        float pitch = 0;
        if (!ReadPitch(c, pitch, error)) return false;
        int length = 0;
        if (!ReadLength(length, error)) return false;
        return AddNotes({pitch}, length, error);
      }
      case 'r': {
        int length = 0;
        if (!ReadLength(length, error)) return false;
        tick_ += length;
        // With the last notes forgotten, a '^' after a rest lengthens the rest and not the note
        // before it.
        lastNotes_.clear();
        return true;
      }
      case '^': {
        int length = 0;
        if (!ReadLength(length, error)) return false;
        // After a chord the list holds all its notes, so they grow together. "c4^8" gives one note
        // of 48 + 24 = 72 ticks.
        for (size_t index : lastNotes_) score_.notes[index].lengthTicks += length;
        tick_ += length;
        return true;
      }
      case '{': return Chord(error);
      case 'o': return ReadInt(octave_, 0, 9, error);
      // The octave has no limit here; ReadPitch catches one that has gone too far when a note is
      // played.
      case '>': ++octave_; return true;
      case '<': --octave_; return true;
      // The default is kept in ticks with its dots applied: after "l8." it is 36, and a bare "c."
      // then lasts 36 + 18 = 54.
      case 'l': return ReadLength(defaultLength_, error, true);
      case 'v': return ReadInt(volume_, 0, 15, error);
      case 'q': return ReadInt(gate_, 1, 8, error);
      case 'K': return ReadInt(transpose_, -24, 24, error);
      case '@': {
        size_t end = pos_;
        while (end < text_.size() && IsNameChar(text_[end])) ++end;
        std::string inst = text_.substr(pos_, end - pos_);
        pos_ = end;
        auto it = instrumentIndex_.find(inst);
        if (it == instrumentIndex_.end()) {
          error = "unknown instrument @" + inst;
          return false;
        }
        instrument_ = it->second;
        return true;
      }
      case '|': {
        const int bar = score_.beatsPerBar * kTicksPerQuarter;
        if (tick_ % bar != 0) {
          std::ostringstream msg;
          msg << "bar line " << tick_ / bar + 1 << " is off by " << tick_ % bar << " ticks (a quarter is "
              << kTicksPerQuarter << ")";
          error = msg.str();
          return false;
        }
        return true;
      }
      default:
        error = std::string("unexpected '") + c + "'";
        return false;
    }
  }

  bool Kit() const {
    return instrument_ >= 0 && score_.instruments[static_cast<size_t>(instrument_)].wave == Wave::Kit;
  }

  bool Hit(char c, std::string& error) {
    static const std::map<char, Drum> kDrums = {{'k', Drum::Kick},   {'s', Drum::Snare},   {'h', Drum::HatClosed},
                                                {'j', Drum::HatOpen}, {'t', Drum::TomLow},  {'u', Drum::TomHigh},
                                                {'x', Drum::Crash}};
    int length = 0;
    if (!ReadLength(length, error)) return false;
    Note note;
    note.startTick = tick_;
    note.lengthTicks = length;
    note.velocity = volume_ / 15.f;
    note.instrument = instrument_;
    // at() throws for a letter it lacks. Step lets through the same seven letters as this map, so
    // a new drum must be added in both places.
    note.drum = kDrums.at(c);
    score_.notes.push_back(note);
    // A '^' after a hit therefore moves the clock but leaves the hit's own length as it was.
    lastNotes_.clear();
    tick_ += length;
    return true;
  }

  bool Chord(std::string& error) {
    std::vector<float> pitches;
    // Octave shifts inside the braces are local: in "{c>c} c" the last note is back in the first
    // octave.
    const int savedOctave = octave_;
    while (pos_ < text_.size() && text_[pos_] != '}') {
      char c = text_[pos_++];
      if (std::isspace(static_cast<unsigned char>(c))) continue;
      if (c == '>') ++octave_;
      else if (c == '<') --octave_;
      else if (std::string("cdefgab").find(c) != std::string::npos) {
        float pitch = 0;
        if (!ReadPitch(c, pitch, error)) return false;
        pitches.push_back(pitch);
      } else {
        error = std::string("unexpected '") + c + "' in a chord";
        return false;
      }
    }
    if (pos_ >= text_.size()) {
      error = "'{' without '}'";
      return false;
    }
    ++pos_;
    octave_ = savedOctave;
    int length = 0;
    if (!ReadLength(length, error)) return false;
    return AddNotes(pitches, length, error);
  }

  // Starts the given pitches on the same tick and moves the clock once, so a chord takes the time
  // of a single note. An empty chord adds nothing and acts as a rest.
  bool AddNotes(const std::vector<float>& pitches, int length, std::string& error) {
    if (instrument_ < 0) {
      error = "note before any @instrument";
      return false;
    }
    lastNotes_.clear();
    for (float pitch : pitches) {
      Note note;
      note.startTick = tick_;
      note.lengthTicks = length;
      note.gateEighths = gate_;
      note.pitch = pitch;
      note.velocity = volume_ / 15.f;
      note.instrument = instrument_;
      // Indices are kept because push_back may move the notes and would leave pointers dangling.
      lastNotes_.push_back(score_.notes.size());
      score_.notes.push_back(note);
    }
    tick_ += length;
    return true;
  }

  // In octave 4 a plain c is (4 + 1) * 12 = 60, and "b-" is 60 + 11 - 1 = 70. Accidentals add up,
  // so "c++" is a whole tone higher. The range is tested after transposition.
  bool ReadPitch(char letter, float& pitch, std::string& error) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    int semitone = kSemitone[letter - 'a'];
    while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '#' || text_[pos_] == '-'))
      semitone += text_[pos_++] == '-' ? -1 : 1;
    pitch = static_cast<float>((octave_ + 1) * 12 + semitone + transpose_);
    if (pitch < 12 || pitch > 120) {
      error = "note out of range";
      return false;
    }
    return true;
  }

  // A length is a note value (4 = quarter) with optional dots; none means the default length.
  bool ReadLength(int& ticks, std::string& error, bool required = false) {
    // Ticks come from dividing the whole note's 192, so 8 gives 24 and 12 gives 16. A value such
    // as 5 is refused rather than rounded, which keeps the tracks exactly in step.
    int value = 0;
    bool any = false;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      any = true;
    }
    if (!any && required) {
      error = "length expected";
      return false;
    }
    // The zero test has to come first, as the remainder would otherwise divide by zero.
    if (any && (value <= 0 || kTicksPerWhole % value != 0)) {
      error = "length " + std::to_string(value) + " does not divide a whole note";
      return false;
    }
    ticks = any ? kTicksPerWhole / value : defaultLength_;
    int add = ticks;
    while (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      // Each dot adds half of the previous amount: "4.." is 48 + 24 + 12 = 84. An odd amount has
      // no half in whole ticks, so "64.", with 3 ticks, fails.
      if (add % 2 != 0) {
        error = "too many dots";
        return false;
      }
      add /= 2;
      ticks += add;
    }
    return true;
  }

  // Reads an optional sign and digits. The target keeps its old value unless a number is present
  // and within lo..hi.
  bool ReadInt(int& out, int lo, int hi, std::string& error) {
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) negative = text_[pos_++] == '-';
    int value = 0;
    bool any = false;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      any = true;
    }
    if (negative) value = -value;
    if (!any || value < lo || value > hi) {
      error = "number " + std::to_string(lo) + ".." + std::to_string(hi) + " expected";
      return false;
    }
    out = value;
    return true;
  }

  std::string name_;
  const std::string& text_;
  Score& score_;
  const std::map<std::string, int>& instrumentIndex_;
  size_t pos_ = 0;
  // The track's clock: where the next note starts, in ticks from the beginning of the piece.
  int tick_ = 0;
  int octave_ = 4;
  int defaultLength_ = kTicksPerQuarter;
  int volume_ = 12;
  int gate_ = 7;
  int transpose_ = 0;
  int instrument_ = -1;
  // Positions in score_.notes that a following '^' will lengthen; empty after a rest or a drum
  // hit.
  std::vector<size_t> lastNotes_;
};

// Succeeds if strtof uses the text to its last character, so "0.5x" fails. The output is
// overwritten even on failure.
bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size();
}

bool ParseInstrument(const std::string& rest, Instrument& inst, std::string& error) {
  std::istringstream words(rest);
  if (!(words >> inst.name)) {
    error = "instrument name expected";
    return false;
  }
  std::string word;
  while (words >> word) {
    size_t eq = word.find('=');
    if (eq == std::string::npos) {
      error = "key=value expected, got " + word;
      return false;
    }
    std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "wave") {
      static const std::map<std::string, Wave> kWaves = {{"square", Wave::Square}, {"triangle", Wave::Triangle},
                                                         {"saw", Wave::Saw},       {"sine", Wave::Sine},
                                                         {"noise", Wave::Noise},   {"fm", Wave::Fm},
                                                         {"kit", Wave::Kit}};
      auto it = kWaves.find(value);
      if (it == kWaves.end()) {
        error = "unknown wave " + value;
        return false;
      }
      inst.wave = it->second;
      continue;
    }
    if (key == "vib") {
      // Stream extraction splits at white space, so the commas become spaces. Three numbers are
      // required; none can be left out.
      std::replace(value.begin(), value.end(), ',', ' ');
      std::istringstream parts(value);
      if (!(parts >> inst.vibratoRate >> inst.vibratoDepth >> inst.vibratoDelay)) {
        error = "vib=RATE,SEMITONES,DELAY expected";
        return false;
      }
      continue;
    }
    // These pointers lead into the instrument of this call, so unlike kWaves the map cannot be
    // static.
    const std::map<std::string, float*> kFields = {
        {"duty", &inst.duty},     {"a", &inst.attack},          {"d", &inst.decay},         {"s", &inst.sustain},
        {"r", &inst.release},     {"pan", &inst.pan},           {"vol", &inst.volume},      {"cut", &inst.cutoff},
        {"res", &inst.resonance}, {"fenv", &inst.filterEnv},    {"fdec", &inst.filterDecay}, {"detune", &inst.detuneCents},
        {"ratio", &inst.fmRatio}, {"index", &inst.fmIndex},     {"idec", &inst.fmDecay},    {"isus", &inst.fmSustain},
        {"echo", &inst.echo},     {"rev", &inst.reverb}};
    auto it = kFields.find(key);
    if (it == kFields.end() || !ParseFloat(value, *it->second)) {
      error = "bad instrument setting " + word;
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseScore(const std::string& text, Score& score, std::string& error) {
  // Drops whatever the caller passed in. After a failure the score may be left partly filled.
  score = Score{};
  std::map<std::string, std::string> defs;
  std::map<std::string, int> instrumentIndex;
  std::vector<std::pair<std::string, std::string>> tracks;
  for (const Line& line : LogicalLines(text)) {
    std::istringstream words(line.text);
    std::string directive;
    words >> directive;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    std::string lineError;
    auto fail = [&](const std::string& message) {
      error = "line " + std::to_string(line.number) + ": " + message;
      return false;
    };
    std::istringstream args(rest);
    if (directive == "tempo") {
      if (!(args >> score.tempo) || score.tempo < 30 || score.tempo > 300) return fail("tempo 30..300 expected");
    } else if (directive == "meter") {
      if (!(args >> score.beatsPerBar) || score.beatsPerBar < 1 || score.beatsPerBar > 12) return fail("meter 1..12 expected");
    } else if (directive == "delay") {
      if (!(args >> score.delayBeats >> score.delayFeedback) || score.delayBeats <= 0 || score.delayFeedback >= 0.9f)
        return fail("delay BEATS FEEDBACK expected (feedback below 0.9)");
    } else if (directive == "reverb") {
      if (!(args >> score.reverbSize >> score.reverbDamp)) return fail("reverb SIZE DAMP expected");
    } else if (directive == "inst") {
      Instrument inst;
      if (!ParseInstrument(rest, inst, lineError)) return fail(lineError);
      // A repeated name now means the newer instrument; the older one stays in the list, so other
      // indices remain right.
      instrumentIndex[inst.name] = static_cast<int>(score.instruments.size());
      score.instruments.push_back(inst);
    } else if (directive == "def" || directive == "track") {
      size_t space = rest.find_first_of(" \t");
      std::string name = rest.substr(0, space);
      std::string body = space == std::string::npos ? std::string() : rest.substr(space);
      if (name.empty()) return fail(directive + " needs a name");
      if (directive == "def") defs[name] = body;
      else tracks.emplace_back(name, body);
    } else {
      return fail("unknown directive '" + directive + "'");
    }
  }
  if (tracks.empty()) {
    error = "no tracks";
    return false;
  }
  std::string firstTrack;
  for (const auto& [name, body] : tracks) {
    std::string expanded, unrolled;
    // Phrases go first so that groups inside them are unrolled too. These two stages do not know
    // the track's name, so it is added here, while the reader adds it itself.
    if (!ExpandMacros(body, defs, 0, expanded, error) || !ExpandRepeats(expanded, unrolled, error)) {
      error = "track " + name + ": " + error;
      return false;
    }
    int length = 0;
    TrackReader reader(name, unrolled, score, instrumentIndex);
    if (!reader.Read(length, error)) return false;
    // Track names are never empty here, so an empty firstTrack means that none has been read yet.
    // The first track sets the length the others must match.
    if (firstTrack.empty()) {
      firstTrack = name;
      score.lengthTicks = length;
    } else if (length != score.lengthTicks) {
      std::ostringstream msg;
      msg << "track " << name << " lasts " << length << " ticks but track " << firstTrack << " lasts "
          << score.lengthTicks << " (a bar is " << score.beatsPerBar * kTicksPerQuarter << ")";
      error = msg.str();
      return false;
    }
  }
  return true;
}

}  // namespace forgeaudio
