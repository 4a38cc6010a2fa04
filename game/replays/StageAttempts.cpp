/*
 * Records the start of a stage attempt as named texts, puts such a start back into a game, and
 * keeps finished attempts as replay files. BeginStageAttempt hands the start to the take recorder;
 * EndStageAttempt collects the record with its score and passes it to KeepStageReplay, which
 * compresses it, saves it under the next number and drops the oldest. For playback, the texts are
 * parsed into a StageStart first and reach the game only when all of them are valid. The writing
 * and the reading side share key names and number order, so they must change together.
 */
#include "game/replays/StageAttempts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/flow/Game.h"
#include "platform/replay/ReplayLog.h"
#include "platform/replay/Takes.h"
#include "platform/system/SaveFile.h"

namespace fs = std::filesystem;

namespace {

// The counterpart of Split: {640, 480} becomes "640,480". Flags go in as 0 or 1.
std::string Join(std::initializer_list<int64_t> numbers) {
  std::string out;
  for (int64_t n : numbers) {
    if (!out.empty()) out += ',';
    out += std::to_string(n);
  }
  return out;
}

// "1,2,3" → {1, 2, 3}, when it holds exactly `count` numbers.
bool Split(const std::string& text, size_t count, std::vector<int64_t>& numbers) {
  numbers.clear();
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at <= end && numbers.size() < count) {
    int64_t n = 0;
    auto [next, ec] = std::from_chars(at, end, n);
    if (ec != std::errc()) return false;
    numbers.push_back(n);
    if (next == end) break;
    if (*next != ',') return false;
    at = next + 1;
  }
  return numbers.size() == count && at <= end;
}

// Two digits make a byte: "0aff" gives {10, 255}. An odd length or a character that is no hex
// digit fails, while an empty text succeeds with no bytes, so callers check the size they need.
bool FromHex(const std::string& hex, std::vector<uint8_t>& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [next, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (ec != std::errc() || next != hex.data() + i + 2) return false;
    bytes.push_back(static_cast<uint8_t>(value));
  }
  return true;
}

// The attempts kept, oldest first: attempt-NNNNNN.kestran-replay, numbered as they came.
std::vector<std::pair<long, fs::path>> KeptAttempts() {
  std::vector<std::pair<long, fs::path>> kept;
  std::error_code ec;
  // With the error code given, a folder that does not exist yet makes an empty loop instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(kReplayFolder, ec)) {
    const std::string name = entry.path().filename().string();
    long number = 0;
    const std::string prefix = "attempt-";
    // At least one character must stand between prefix and suffix. The best replay's name lacks
    // the prefix, so it is never numbered here and never removed with the old attempts.
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + std::char_traits<char>::length(kReplaySuffix) ||
        name.substr(name.size() - std::char_traits<char>::length(kReplaySuffix)) != kReplaySuffix)
      continue;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - std::char_traits<char>::length(kReplaySuffix);
    auto [next, error] = std::from_chars(first, last, number);
    // The number must fill the whole gap: "attempt-12x" is passed over, as are zero and numbers
    // too large for a long.
    if (error == std::errc() && next == last && number > 0) kept.emplace_back(number, entry.path());
  }
  // Pairs sort by number first, so 1000000 comes after 999999, which sorting by name would turn
  // round.
  std::sort(kept.begin(), kept.end());
  return kept;
}

bool Save(const std::string& path, const std::string& bytes) {
  return platform::SaveFile(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// The score of the best kept replay; -1 when there is none that reads.
int64_t BestKeptScore() {
  platform::replay::ReplayRecord best;
  std::string error;
  if (!fs::exists(kBestReplay) || !platform::replay::ReadReplayFile(kBestReplay, best, error)) return -1;
  const auto score = best.header.result.find("score");
  // Stays -1 when the header has no readable score. Since even a score of 0 beats -1, a first
  // attempt becomes the best whatever it earned.
  int64_t value = -1;
  if (score != best.header.result.end()) std::from_chars(score->second.data(), score->second.data() + score->second.size(), value);
  return value;
}

}  // namespace

namespace {

// The back buffer as the attempt finds it: the stage's first frames blend over what the story
// left there, so a replay must start from the same pixels. "640x480x24:" and every pixel's
// word in hex (the file's compression takes the repetition out).
std::string BackBufferText(const Picture* picture) {
  if (!picture || picture->IsNull()) return "none";
  std::string text = std::to_string(picture->Width()) + "x" + std::to_string(picture->Height()) + "x" +
                     std::to_string(picture->Depth()) + ":";
  // Every pixel is a 32-bit word, at depth 24 too: 640 × 480 gives 307200 words, 1228800 bytes,
  // and so 2457600 hex digits.
  const size_t words = static_cast<size_t>(picture->Width()) * static_cast<size_t>(picture->Height());
  text += platform::replay::ToHex({reinterpret_cast<const char*>(picture->Data()), words * sizeof(uint32_t)});
  return text;
}

// Accepts only the back buffer's own size and the two picture depths. "none" succeeds and leaves
// the picture null, which SetStageStartState takes as nothing to copy.
bool ReadBackBuffer(const std::string& text, Picture& picture) {
  if (text == "none") return true;
  const size_t colon = text.find(':');
  int width = 0, height = 0, depth = 0;
  if (colon == std::string::npos || std::sscanf(text.substr(0, colon).c_str(), "%dx%dx%d", &width, &height, &depth) != 3 ||
      width != 640 || height != 480 || (depth != 24 && depth != 32))
    return false;
  std::vector<uint8_t> bytes;
  // The exact size is required before the copy below, which fills the new picture's pixels with as
  // many bytes as were read.
  if (!FromHex(text.substr(colon + 1), bytes) || bytes.size() != size_t{640} * 480 * sizeof(uint32_t)) return false;
  if (!picture.Create(width, height, depth)) return false;
  std::memcpy(picture.Data(), bytes.data(), bytes.size());
  return true;
}

}  // namespace

// Must be taken before the stage runs, as the stage changes what is read here. Each key is looked
// up by the same name in ReadStageStart, which refuses a record that lacks one.
StageStartState TakeStageStartState(const Game& game) {
  const auto settings = game.settings.ToBytes();
  const platform::DisplayInfo& saved = game.displayMode.savedMode;
  const platform::WindowPlacement& placed = game.windowedPlacement;
  return {
      {"stage", std::to_string(game.stage)},
      {"settings", platform::replay::ToHex({reinterpret_cast<const char*>(settings.data()), settings.size()})},
      {"joystick", game.joystickEnabled ? "1" : "0"},
      {"skip", game.messageSkip ? "1" : "0"},
      {"fullscreen", Join({game.fullScreen1On, game.fullScreen2On})},
      {"placement", Join({placed.x, placed.y, placed.width, placed.height})},
      {"screen", Join({saved.width, saved.height, saved.bitsPerPixel, saved.refreshRate, game.displayMode.changed})},
      {"backbuffer", BackBufferText(game.backBuffer)},
  };
}

namespace {

// A recorded start, read and checked before anything of the game is changed.
struct StageStart {
  // The numbers in the order TakeStageStartState joins them: placed is x, y, width, height; screen
  // is width, height, bits per pixel, refresh rate and whether the mode was changed; flags are the
  // two full-screen switches.
  std::vector<int64_t> stage, flags, placed, screen, joystick, skip;
  std::vector<uint8_t> settings;
  Picture backBuffer;
};

// Fills the start without touching a game. On false, the error says why and the start may be half
// filled, so it must not be used.
bool ReadStageStart(const StageStartState& state, StageStart& start, std::string& error) {
  const auto get = [&state](const char* name) {
    const auto it = state.find(name);
    return it == state.end() ? std::string() : it->second;
  };
  if (!Split(get("stage"), 1, start.stage)) {
    error = "the record does not say which stage it starts";
    return false;
  }
  if (start.stage[0] != 1) {
    error = "the record is of stage " + std::to_string(start.stage[0]) + ", which this game cannot play";
    return false;
  }
  // A missing entry arrives as an empty text, which Split and ReadBackBuffer refuse. FromHex would
  // accept it, so for the settings it is the size comparison that catches it.
  if (!FromHex(get("settings"), start.settings) || start.settings.size() != SystemSettings::kFileSize ||
      !Split(get("joystick"), 1, start.joystick) || !Split(get("skip"), 1, start.skip) ||
      !Split(get("fullscreen"), 2, start.flags) || !Split(get("placement"), 4, start.placed) ||
      !Split(get("screen"), 5, start.screen) || !ReadBackBuffer(get("backbuffer"), start.backBuffer)) {
    error = "the record's start is missing or damaged";
    return false;
  }
  return true;
}

}  // namespace

// Parses into a start that is thrown away, so the check and SetStageStartState apply the same
// rules.
bool CheckStageStartState(const StageStartState& state, std::string& error) {
  StageStart start;
  return ReadStageStart(state, start, error);
}

bool SetStageStartState(Game& game, const StageStartState& state, std::string& error) {
  StageStart start;
  // Every refusal happens here, before the first assignment, so a bad record leaves the game
  // unchanged.
  if (!ReadStageStart(state, start, error)) return false;
  const auto i = [](int64_t n) { return static_cast<int>(n); };
  game.stage = static_cast<uint8_t>(start.stage[0]);
  game.settings.FromBytes(start.settings.data(), start.settings.size());
  game.joystickEnabled = start.joystick[0] != 0;
  game.messageSkip = start.skip[0] != 0;
  game.fullScreen1On = start.flags[0] != 0;
  game.fullScreen2On = start.flags[1] != 0;
  game.windowedPlacement = {i(start.placed[0]), i(start.placed[1]), i(start.placed[2]), i(start.placed[3])};
  game.displayMode.savedMode = {i(start.screen[0]), i(start.screen[1]), i(start.screen[2]), i(start.screen[3])};
  game.displayMode.changed = start.screen[4] != 0;
  // Assigned through the pointer: the game goes on using the same Picture object, now with the
  // recorded pixels and depth.
  if (!start.backBuffer.IsNull() && game.backBuffer) *game.backBuffer = start.backBuffer;
  return true;
}

void BeginStageAttempt(Game& game) {
  // Services without a take recorder make this and EndStageAttempt do nothing.
  if (game.services.takes) game.services.takes->BeginTake(TakeStageStartState(game));
}

// Call it once the stage has set its last score and cleared flag, since both are read here. The
// "score" written into the result is what BestKeptScore later reads from the kept file.
void EndStageAttempt(Game& game) {
  if (!game.services.takes) return;
  const std::string record = game.services.takes->EndTake(
      {{"score", std::to_string(game.lastStageScore)}, {"cleared", game.lastStageCleared ? "1" : "0"}});
  if (record.empty()) {
    std::fprintf(stderr, "KESTRAN: this attempt was too long to keep as a replay\n");
    return;
  }
  if (!KeepStageReplay(record, game.lastStageScore))
    std::fprintf(stderr, "KESTRAN: the replay of this attempt could not be kept in %s\n", kReplayFolder);
}

// Returns false if the record cannot be compressed, the folder cannot be made or the numbered file
// cannot be saved; in these cases no older attempt has been removed yet.
bool KeepStageReplay(const std::string& record, int64_t score) {
  const std::string packed = platform::replay::CompressRecord(record);
  if (packed.empty()) return false;
  std::error_code ec;
  fs::create_directories(kReplayFolder, ec);
  if (ec) return false;
  std::vector<std::pair<long, fs::path>> kept = KeptAttempts();
  // Counts on from the highest number present: with 3 to 7 kept, the next is 8. Only the lowest
  // numbers are removed, so the order of age holds.
  const long number = kept.empty() ? 1 : kept.back().first + 1;
  char name[64];
  std::snprintf(name, sizeof name, "%s/attempt-%06ld%s", kReplayFolder, number, kReplaySuffix);
  if (!Save(name, packed)) return false;
  // The newest is in place before any older one goes.
  while (kept.size() + 1 > static_cast<size_t>(kKeptAttempts)) {
    // The list leaves out the file just saved, hence the + 1: with five listed, 5 + 1 is above 5
    // and one goes; with four, none does.
    platform::RemoveSavedFile(kept.front().second.generic_string());
    kept.erase(kept.begin());
  }
  // A tie keeps the earlier best. A failure here is only reported, because the attempt itself is
  // already kept.
  if (score > BestKeptScore() && !Save(kBestReplay, packed))
    std::fprintf(stderr, "KESTRAN: the best replay could not be kept\n");
  return true;
}
