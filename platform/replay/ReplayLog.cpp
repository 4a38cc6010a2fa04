/*
 * Turns a recorded run into text, one line per header field or event, and reads such text back.
 * Writing goes through FormatHeader and FormatEvent, either for a whole record held in memory or
 * line by line through ReplayWriter, which must be opened before its writes take effect. Reading
 * runs from file to bytes, through Inflate if they are gzip, then to ParseWhole, which hands each
 * line to ParseHeaderLine or ParseEvent. Event names and event parsing share one layout table. The
 * first malformed line ends the reading with a message in `error`.
 */
#include "platform/replay/ReplayLog.h"

#include <zlib.h>

#include <charconv>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace platform::replay {
namespace {

// The form of an event's text word: none, a hash of exactly 16 hex digits, or bytes as hex pairs,
// where "-" stands for no bytes.
enum class TextField { kNone, kHash, kBytes };

// The shape of one event line: its first word, then the text word if it has one, then exactly
// `numbers` decimal numbers.
struct KindLayout {
  const char* name;
  int numbers;
  TextField text;  // written before the numbers
};

// Rows stand in the order of EventKind, because Layout and KindByName convert between row index
// and enum value. A new kind needs its row at the same position; two rows swapped would give both
// kinds the wrong name and shape.
constexpr KindLayout kLayouts[] = {
    {"now", 1, TextField::kNone},        {"sleep", 1, TextField::kNone},     {"take", 6, TextField::kNone},
    {"empty", 0, TextField::kNone},      {"wait", 2, TextField::kNone},      {"post", 6, TextField::kNone},
    {"capture", 1, TextField::kNone},    {"release", 0, TextField::kNone},   {"read", 4, TextField::kNone},
    {"present", 1, TextField::kHash},    {"close", 0, TextField::kNone},     {"defproc", 6, TextField::kNone},
    {"menu", 0, TextField::kNone},       {"icon", 2, TextField::kNone},      {"show", 0, TextField::kNone},
    {"mode", 4, TextField::kNone},       {"change", 4, TextField::kNone},    {"restore", 4, TextField::kNone},
    {"setform", 1, TextField::kNone},    {"form", 1, TextField::kNone},      {"place", 4, TextField::kNone},
    {"placement", 4, TextField::kNone},  {"dialog", 0, TextField::kBytes},   {"click", 1, TextField::kNone},
    {"dialogend", 1, TextField::kNone},  {"message", 0, TextField::kBytes},  {"exit", 1, TextField::kNone},
    {"borders", 4, TextField::kNone},
};
// Catches a kind added without a row, or the reverse. It compares counts only, so the order of the
// rows still has to be kept by hand.
static_assert(std::size(kLayouts) == static_cast<size_t>(EventKind::kCount));

// Joins pieces of a message (plain + on string temporaries trips a false GCC warning).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

// `kind` must be below kCount. EventKindName checks that first, and ParseEvent passes a kind that
// KindByName found in the table.
const KindLayout& Layout(EventKind kind) { return kLayouts[static_cast<size_t>(kind)]; }

// Leaves `kind` untouched when no row has the name.
bool KindByName(std::string_view name, EventKind& kind) {
  for (size_t i = 0; i < std::size(kLayouts); ++i) {
    if (name == kLayouts[i].name) {
      kind = static_cast<EventKind>(i);
      return true;
    }
  }
  return false;
}

// Every single space separates, so "a  b" gives "a", "" and "b", and a trailing space gives a
// final empty word. An empty line gives one empty word, which is why callers may read words[0]
// unchecked. The words are views into `line` and live no longer than its characters.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while (start <= line.size()) {
    size_t space = line.find(' ', start);
    if (space == std::string_view::npos) space = line.size();
    words.push_back(line.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

// The whole word must be a decimal number that fits 64 bits: "12x", "+5" and an overflowing value
// are refused. A line ending in CR LF fails here too, as the CR stays on its last number.
bool ParseNumber(std::string_view word, int64_t& out) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reverses ToHex, and accepts upper-case digits as well: "4a" gives 4 * 16 + 10 = 74. An odd
// number of digits is refused. After a failure `out` may hold the bytes decoded so far.
bool FromHex(std::string_view hex, std::string& out) {
  out.clear();
  if (hex == "-") return true;  // empty
  if (hex.empty() || hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
  }
  return true;
}

bool IsHash(std::string_view word) {
  if (word.size() != 16) return false;
  for (char c : word)
    if (HexDigit(c) < 0) return false;
  return true;
}

// Printable, no spaces, not empty, at most `longest` characters.
bool IsWord(std::string_view word, size_t longest) {
  if (word.empty() || word.size() > longest) return false;
  // A space would split the word in two when the line is read back. The cast matters where char is
  // signed: bytes from 0x80 up would otherwise be negative and be judged as control characters
  // instead of by the upper bound.
  for (char c : word)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

// Checks in a fixed order: name, word count, text, numbers. A failure can leave `event` half
// filled, so the caller must drop it.
bool ParseEvent(std::string_view line, ReplayEvent& event, std::string& error) {
  const std::vector<std::string_view> words = Split(line);
  if (!KindByName(words[0], event.kind)) {
    error = Cat({"unknown event '", words[0].substr(0, 40), "'"});
    return false;
  }
  const KindLayout& layout = Layout(event.kind);
  // The event's name counts as a word: "present" needs 1 + 1 + 1 = 3 words, "take" 1 + 0 + 6 = 7.
  // Settling the count here lets the code below index words[next] without further bounds checks.
  const size_t expected = 1 + (layout.text != TextField::kNone ? 1 : 0) + layout.numbers;
  if (words.size() != expected) {
    error = Cat({"'", layout.name, "' takes ", std::to_string(expected - 1), " values, not ",
                 std::to_string(words.size() - 1)});
    return false;
  }
  size_t next = 1;
  event.text.clear();
  if (layout.text == TextField::kHash) {
    if (!IsHash(words[next])) {
      error = Cat({"'", layout.name, "' needs a 16-digit hex hash"});
      return false;
    }
    event.text = std::string(words[next++]);
  } else if (layout.text == TextField::kBytes) {
    // Decoded only to prove that the hex is well formed. The event keeps the hex itself, so
    // FormatEvent can write the text back as it was read.
    std::string bytes;
    if (!FromHex(words[next], bytes)) {
      error = Cat({"'", layout.name, "' needs hex text"});
      return false;
    }
    event.text = std::string(words[next++]);
  }
  event.numbers.clear();
  for (; next < words.size(); ++next) {
    int64_t value = 0;
    if (!ParseNumber(words[next], value)) {
      error = Cat({"'", layout.name, "': '", words[next].substr(0, 40), "' is not a number"});
      return false;
    }
    event.numbers.push_back(value);
  }
  return true;
}

// Takes the key up to the first space and leaves the rest to each branch, as some values may
// contain spaces themselves. Lines may come in any order. A repeated key replaces the earlier
// value, except "save", which adds another file.
bool ParseHeaderLine(std::string_view line, ReplayHeader& header, std::string& error) {
  const size_t space = line.find(' ');
  const std::string_view key = line.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
  int64_t number = 0;
  if (key == "driver") {
    if (rest.empty()) {
      error = "'driver' needs a name";
      return false;
    }
    header.driver = std::string(rest);
  } else if (key == "option") {
    // Only the first space separates, so "option scene Stage One" sets scene to "Stage One". A
    // missing value is stored as an empty string; an empty name is refused.
    const size_t split = rest.find(' ');
    if (rest.empty() || split == 0) {
      error = "'option' needs a name";
      return false;
    }
    header.options[std::string(rest.substr(0, split))] =
        split == std::string_view::npos ? std::string() : std::string(rest.substr(split + 1));
  } else if (key == "rand") {
    // Parsed as 64 bits so that the range check sees the true value: 4294967295 passes, while
    // 4294967296 and -1 are refused instead of wrapping.
    if (!ParseNumber(rest, number) || number < 0 || number > UINT32_MAX) {
      error = "'rand' needs a 32-bit number";
      return false;
    }
    header.randState = static_cast<uint32_t>(number);
  } else if (key == "depth") {
    if (!ParseNumber(rest, number) || number < 1 || number > 64) {
      error = "'depth' needs a colour depth";
      return false;
    }
    header.desktopDepth = static_cast<int>(number);
  } else if (key == "game") {
    if (!IsWord(rest, 40)) {
      error = "'game' needs the version that recorded it";
      return false;
    }
    header.gameVersion = std::string(rest);
  } else if (key == "data") {
    if (!IsHash(rest)) {
      error = "'data' needs a 16-digit hex digest";
      return false;
    }
    header.dataDigest = std::string(rest);
  } else if (key == "state" || key == "result") {
    const size_t split = rest.find(' ');
    // A state may carry a picture (the back buffer an attempt starts over); a result is short.
    const size_t longest = key == "state" ? kLongestStateValue : 4096;
    // The value must be a single word as well: a second space in the line makes IsWord refuse it.
    if (split == std::string_view::npos || !IsWord(rest.substr(0, split), 40) ||
        !IsWord(rest.substr(split + 1), longest)) {
      error = Cat({"'", key, "' needs a name and a value"});
      return false;
    }
    auto& into = key == "state" ? header.state : header.result;
    into[std::string(rest.substr(0, split))] = std::string(rest.substr(split + 1));
  } else if (key == "keys") {
    header.heldKeys.clear();
    for (std::string_view word : Split(rest)) {
      // Split gives one empty word for an empty line, so a bare "keys" means an empty list. An
      // empty word among others, as from a doubled space, still fails as a number.
      if (word.empty() && rest.empty()) break;  // no key held
      if (!ParseNumber(word, number) || number < 0 || number > 511) {
        error = "'keys' needs key codes";
        return false;
      }
      header.heldKeys.push_back(static_cast<int>(number));
    }
  } else if (key == "save") {
    const size_t split = rest.find(' ');
    std::string bytes;
    // Without a space there is no contents field, so an empty file must be written as "-". The
    // name is checked before its contents are decoded.
    if (split == std::string_view::npos || !IsPlainSaveName(rest.substr(0, split)) ||
        !FromHex(rest.substr(split + 1), bytes)) {
      error = "'save' needs a plain file name and hex contents";
      return false;
    }
    header.saveFiles.emplace_back(std::string(rest.substr(0, split)), std::move(bytes));
  } else {
    error = Cat({"unknown header line '", key.substr(0, 40), "'"});
    return false;
  }
  return true;
}

}  // namespace

// Gives "?" for kCount or above, which have no row in the table.
const char* EventKindName(EventKind kind) {
  return kind < EventKind::kCount ? Layout(kind).name : "?";
}

// Two lower-case digits a byte, high half first: 0x4a gives "4a". No bytes give "-", so that the
// field still counts as a word when the line is split.
std::string ToHex(std::string_view bytes) {
  if (bytes.empty()) return "-";
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, because a negative char would index outside `digits`.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Text comes before the numbers, as ParseEvent expects. It is written unchanged, so the caller
// must already have put it in hex; nothing here compares the event with its layout.
std::string FormatEvent(const ReplayEvent& event) {
  std::string line = EventKindName(event.kind);
  if (!event.text.empty()) line.append(" ").append(event.text);
  for (int64_t n : event.numbers) line.append(" ").append(std::to_string(n));
  return line;
}

// Empty optional fields are left out, while driver, rand and depth are always written. The first
// line carries the current format number, not header.format, so a record read as format 1 is
// written as format 2. Maps are walked in name order, so equal headers give equal text.
std::string FormatHeader(const ReplayHeader& header) {
  std::string out = "kestran-replay " + std::to_string(kReplayFormatVersion) + "\n";
  if (!header.gameVersion.empty()) out += "game " + header.gameVersion + "\n";
  if (!header.dataDigest.empty()) out += "data " + header.dataDigest + "\n";
  out += "driver " + header.driver + "\n";
  for (const auto& [name, value] : header.options) out += "option " + name + " " + value + "\n";
  for (const auto& [name, value] : header.state) out += "state " + name + " " + value + "\n";
  if (!header.heldKeys.empty()) {
    out += "keys";
    for (int key : header.heldKeys) out += " " + std::to_string(key);
    out += "\n";
  }
  for (const auto& [name, value] : header.result) out += "result " + name + " " + value + "\n";
  out += "rand " + std::to_string(header.randState) + "\ndepth " + std::to_string(header.desktopDepth) + "\n";
  for (const auto& [name, bytes] : header.saveFiles) out += "save " + name + " " + ToHex(bytes) + "\n";
  return out + "events\n";
}

std::string FormatRecord(const ReplayRecord& record) {
  std::string out = FormatHeader(record.header);
  for (const ReplayEvent& event : record.events) out += FormatEvent(event) + "\n";
  return out + "end\n";
}

std::string CompressRecord(std::string_view text) {
  z_stream z{};
  // 15 + 16: a gzip stream, so that `zcat` shows the record as text.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // Zeroed, so the stream carries no file name or modification time. zlib keeps only the pointer,
  // so this must live until deflate has written the header.
  gz_header gzip{};
  gzip.os = 255;  // the same bytes whichever system wrote them
  deflateSetHeader(&z, &gzip);
  // Sized for the worst case, so that a single deflate call with Z_FINISH can complete the stream;
  // the string is then cut to the bytes really produced. Any status but Z_STREAM_END returns an
  // empty string.
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return status == Z_STREAM_END ? out : std::string();
}

// Allows 1 to 64 bytes. Refusing a leading dot also rules out "." and "..", and both kinds of
// slash are refused on every platform. Spaces and control characters would break the "save" line,
// where the first space ends the name.
bool IsPlainSaveName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) <= ' ') return false;
  return true;
}

// A writer that goes out of scope still ends its record with "end", without which ParseReplay
// would refuse it.
ReplayWriter::~ReplayWriter() { Close(); }

// Opening again first ends and closes the record in progress. The header is flushed at once, so it
// does not wait in the buffer for the first events.
bool ReplayWriter::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
  Close();
  // Binary: the record's lines end in LF on every platform, so it replays anywhere.
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write " + path;
    return false;
  }
  std::fputs(FormatHeader(header).c_str(), file_);
  Flush();
  return true;
}

// Does nothing while no file is open, so callers need not ask first.
void ReplayWriter::Write(const ReplayEvent& event) {
  if (!file_) return;
  std::fputs(FormatEvent(event).c_str(), file_);
  std::fputc('\n', file_);
}

void ReplayWriter::Flush() {
  if (file_) std::fflush(file_);
}

// May be called repeatedly: file_ becomes null after the first time, so "end" is written once per
// opened file.
void ReplayWriter::Close() {
  if (!file_) return;
  std::fputs("end\n", file_);
  std::fclose(file_);
  file_ = nullptr;
}

namespace {

// Walks the text line by line through the parts in order, never going back. `record` fills as the
// lines are read, so a failure leaves it partial and ParseReplay clears it.
bool ParseWhole(std::string_view text, ReplayRecord& record, std::string& error) {
  record = ReplayRecord{};
  enum class Part { kMagic, kHeader, kEvents, kEnded } part = Part::kMagic;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string_view::npos) stop = text.size();
    const std::string_view line = text.substr(start, stop - start);
    // Each line needs its line break, the last one too. Otherwise "now 500" cut to "now 50" would
    // pass as a valid reading.
    const bool terminated = stop < text.size();
    start = stop + 1;
    ++lineNumber;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!terminated) {
      error = where + "the record is cut off in the middle of a line";
      return false;
    }
    switch (part) {
      case Part::kMagic: {
        int64_t version = 0;
        // 15 is the length of "kestran-replay " with its space; the format number follows.
        if (line.substr(0, 15) != "kestran-replay ") {
          error = "not a KESTRAN replay record (it must start with 'kestran-replay')";
          return false;
        }
        if (!ParseNumber(line.substr(15), version) || version < kOldestReplayFormat) {
          error = Cat({where, "record format '", line.substr(15, 20), "' is not one this game knows"});
          return false;
        }
        if (version > kReplayFormatVersion) {
          error = Cat({"made by a newer KESTRAN (replay format ", std::to_string(version), "); this version reads formats ",
                       std::to_string(kOldestReplayFormat), " to ", std::to_string(kReplayFormatVersion),
                       ": play it with a newer version"});
          return false;
        }
        record.header.format = static_cast<int>(version);
        part = Part::kHeader;
        break;
      }
      case Part::kHeader:
        if (line == "events") {
          // The driver is the one header line a record cannot do without; other fields keep their
          // defaults when their lines are missing.
          if (record.header.driver.empty()) {
            error = where + "the header names no driver";
            return false;
          }
          part = Part::kEvents;
        } else if (!ParseHeaderLine(line, record.header, error)) {
          error = where + error;
          return false;
        }
        break;
      case Part::kEvents: {
        // Tested before ParseEvent, which would refuse "end" as an unknown event.
        if (line == "end") {
          part = Part::kEnded;
          break;
        }
        ReplayEvent event;
        event.line = lineNumber;
        if (!ParseEvent(line, event, error)) {
          error = where + error;
          return false;
        }
        record.events.push_back(std::move(event));
        break;
      }
      case Part::kEnded:
        error = where + "text after the 'end' line";
        return false;
    }
  }
  // The first line either moves on from kMagic or returns, so kMagic here means there was no line
  // at all.
  if (part != Part::kEnded) {
    error = part == Part::kMagic ? "the record is empty"
            : "the record is cut short: no 'end' line after line " + std::to_string(lineNumber) + " (" +
                  std::to_string(record.events.size()) + " events read)";
    return false;
  }
  return true;
}

}  // namespace

// A record is read whole or not at all: a refused one leaves nothing behind to be played.
bool ParseReplay(std::string_view text, ReplayRecord& record, std::string& error) {
  if (ParseWhole(text, record, error)) return true;
  record = ReplayRecord{};
  return false;
}

namespace {

// A gzip stream (how replays are kept) unpacked, up to the largest record.
bool Inflate(std::string_view packed, std::string& text, std::string& error) {
  z_stream z{};
  // 15 + 16 makes zlib accept the gzip format only, with the largest window.
  if (inflateInit2(&z, 15 + 16) != Z_OK) {
    error = "cannot unpack it";
    return false;
  }
  text.clear();
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  char chunk[1 << 16];
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    text.append(chunk, sizeof chunk - z.avail_out);
    // Checked after every 64 KB chunk, so a small input that unpacks to something huge is stopped
    // at most one chunk past the limit. The early return has to free zlib's state itself.
    if (text.size() > kLargestRecord) {
      inflateEnd(&z);
      error = "too large to be a replay (over " + std::to_string(kLargestRecord >> 20) + " MB unpacked)";
      return false;
    }
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // the input ran out early
  }
  // The stream must end exactly where the input does; leftover bytes, even a second gzip stream,
  // are refused.
  const bool ended = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!ended) {
    error = status == Z_STREAM_END ? "something follows the compressed record"
            : status == Z_BUF_ERROR ? "the compressed record is cut short"
                                    : "the compressed record is damaged";
    return false;
  }
  return true;
}

}  // namespace

// 1f 8b is the gzip signature; a plain record begins with 'k', so the two cannot be confused. The
// size limit applies to the text either way: Inflate enforces it while unpacking, and plain input
// is measured here.
bool ParseReplayBytes(std::string_view bytes, ReplayRecord& record, std::string& error) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f && static_cast<unsigned char>(bytes[1]) == 0x8b) {
    std::string text;
    if (!Inflate(bytes, text, error)) {
      // ParseReplay is not reached on this path, so the record is cleared here.
      record = ReplayRecord{};
      return false;
    }
    return ParseReplay(text, record, error);
  }
  if (bytes.size() > kLargestRecord) {
    record = ReplayRecord{};
    error = "too large to be a replay";
    return false;
  }
  return ParseReplay(bytes, record, error);
}

// If the file cannot be opened, `record` keeps its old contents; a failure after that point leaves
// it empty.
bool ReadReplayFile(const std::string& path, ReplayRecord& record, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string bytes;
  char chunk[1 << 16];
  // The last read usually comes up short and fails, yet still delivers bytes; testing gcount keeps
  // that tail. The next read then delivers none and ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kLargestRecord) break;
  }
  if (!ParseReplayBytes(bytes, record, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace platform::replay
