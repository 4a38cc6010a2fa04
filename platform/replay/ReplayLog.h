#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::replay {

// A record of one run: what the game was given from outside (clock readings, messages,
// joystick states, window answers, message boxes) and the hash of every frame it showed,
// one text line an event, in the order the game asked. Replaying feeds the same answers
// back and checks that the game asks the same questions and draws the same frames.
//
//   kestran-replay 2
//   game 1.0.0.1             the version of the game that recorded it
//   data 0123456789abcdef    a digest of the game data it played with
//   driver runner            how the program around the game started it
//   option scene Stage       the driver's own settings
//   state points 1200        what the game needs set to start here (a stage attempt's)
//   keys 37 90               the keys held down when the record starts
//   result score 1806000     how the recorded stretch ended, for lists (a replay proves it again)
//   rand 1                   the random generator's state at start
//   depth 32                 the desktop's colour depth
//   save sys 0102...         every file in save/ at start, as hex
//   events
//   now 500
//   take 256 13 0 0 0 0      a message: id wParam lParam modifiers x y
//   present 0123456789abcdef 1
//   ...
//   end
// Format 1 had no game, data, state, keys or result lines; it is still read. A record may be
// kept compressed (gzip), as the game keeps its players' replays.
constexpr int kReplayFormatVersion = 2;
constexpr int kOldestReplayFormat = 1;

enum class EventKind {
  kNow,         // clock reading: ms
  kSleep,       // ms
  kTake,        // message taken: id wParam lParam modifiers x y
  kEmpty,       // the queue had nothing
  kWait,        // WaitFor: timeout, result
  kPost,        // a message the game posted
  kCapture,     // joystick capture: result
  kRelease,     // joystick release
  kRead,        // joystick read: result x y buttons
  kPresent,     // frame hash (hex), result
  kClose,       // window closed by the game
  kDefProc,     // message passed to the window's default handling
  kMenu,        // menu set
  kIcon,        // icon set: width height
  kShow,        // window shown
  kMode,        // current display mode: width height bpp refresh
  kChange,      // display change: width height bpp → result
  kRestore,     // display mode given back: width height bpp refresh
  kSetForm,     // window form set: form
  kForm,        // window form asked: form
  kPlace,       // window placed: x y width height
  kPlacement,   // placement asked: x y width height
  kDialog,      // modal dialog opened: caption (hex)
  kClick,       // a click the dialog reported to the game: control id
  kDialogEnd,   // the dialog ended: result
  kMessage,     // message box: CP932 text (hex)
  kExit,        // an earlier game ended the process here: code (read, never written)
  kBorders,     // window frame asked: left top right bottom
  kCount
};

struct ReplayEvent {
  EventKind kind = EventKind::kNow;
  std::vector<int64_t> numbers;
  std::string text;  // the hex field of kPresent, kDialog and kMessage
  int line = 0;      // where it stands in the file (1-based), for reports
};

struct ReplayHeader {
  int format = kReplayFormatVersion;  // as read
  std::string gameVersion;
  std::string dataDigest;
  std::string driver;
  std::map<std::string, std::string> options;
  uint32_t randState = 1;
  int desktopDepth = 32;
  std::map<std::string, std::string> state;
  std::vector<int> heldKeys;
  std::map<std::string, std::string> result;
  std::vector<std::pair<std::string, std::string>> saveFiles;  // file name in save/ → contents
};

struct ReplayRecord {
  ReplayHeader header;
  std::vector<ReplayEvent> events;
};

const char* EventKindName(EventKind kind);
// One event as its line in the file (without the line break).
std::string FormatEvent(const ReplayEvent& event);
std::string ToHex(std::string_view bytes);
// The header's lines, "events" the last.
std::string FormatHeader(const ReplayHeader& header);
// A whole record as its file's text, "end" the last line.
std::string FormatRecord(const ReplayRecord& record);
// A record's text compressed as gzip, the way the game keeps replays ("" if it cannot be).
std::string CompressRecord(std::string_view text);

// Writes a record as the run goes. Lines are buffered; Flush makes them durable.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
  bool IsOpen() const { return file_ != nullptr; }
  void Write(const ReplayEvent& event);
  void Flush();
  // Writes the closing "end" line and closes the file.
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

// Reads and checks a whole record, plain or compressed. False with a message naming the line
// on anything malformed, including a record cut short (no "end" line), a compressed one
// damaged or too large to be a record, or one of a newer format.
bool ReadReplayFile(const std::string& path, ReplayRecord& record, std::string& error);
bool ParseReplayBytes(std::string_view bytes, ReplayRecord& record, std::string& error);
bool ParseReplay(std::string_view text, ReplayRecord& record, std::string& error);
// The largest record read, as text: a stage attempt is a few megabytes before compression.
constexpr size_t kLargestRecord = 64u << 20;
// The longest value of a "state" line: room for a 640×480 picture's words in hex.
constexpr size_t kLongestStateValue = 8u << 20;

// True for a name that may be written inside save/: no folders, nothing hidden.
bool IsPlainSaveName(std::string_view name);

}  // namespace platform::replay
