/*
 * Stands between the game and the real services and writes down what passes. Install wraps the
 * clock, queue, joystick, window and message boxes in objects that forward calls and log what a
 * replay needs to one shared Journal. The journal feeds two outputs that can run at once: a
 * whole-run file opened by Start, and an in-memory take between BeginTake and EndTake. A quiet
 * count in the journal silences calls made inside a real service. Each event's numbers have to
 * keep the layout the player reads, with checked arguments ahead of results.
 */
#include "platform/replay/Recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/Clock.h"
#include "platform/system/Random.h"
#include "platform/text/TextEncoding.h"
#include "platform/replay/DataDigest.h"
#include "platform/replay/FrameHash.h"
#include "platform/replay/ReplayLog.h"
#include "platform/virtual/VirtualPlatform.h"

namespace platform::replay {

// The record being written. While the game's call is being passed on to a real service
// the journal is quiet: whatever that service does inside (read the clock, say) is its own
// business, and a replay, which answers from the record, never does it.
class Journal {
 public:
  ReplayWriter writer;
  // A depth, not a flag, because a service may call another recorded one; events pass at 0 alone.
  int quiet = 0;
  // The take being recorded (its events as text), and whether it outgrew what a take may hold.
  bool taking = false;
  bool takeTooLarge = false;
  std::string take;
  // A stage attempt's record is under a megabyte; a game left paused for hours stops here.
  static constexpr size_t kLargestTake = 32u << 20;

  // Wrappers stay in place between takes, so events are dropped here when neither output wants
  // them.
  bool listening() const { return quiet == 0 && (writer.IsOpen() || taking); }

  void Write(EventKind kind, std::vector<int64_t> numbers = {}, std::string text = {}) {
    if (!listening()) return;
    ReplayEvent event;
    event.kind = kind;
    event.numbers = std::move(numbers);
    event.text = std::move(text);
    writer.Write(event);
    if (!taking || takeTooLarge) return;
    take += FormatEvent(event);
    take += '\n';
    // The event that crosses the limit is still added, then nothing more; EndTake throws such a
    // take away whole.
    takeTooLarge = take.size() > kLargestTake;
  }

  struct Quiet {
    // Held for a scope, so the count comes back down on an early return or exception too.
    explicit Quiet(Journal& j) : journal(j) { ++journal.quiet; }
    ~Quiet() { --journal.quiet; }
    Journal& journal;
  };
  // The game's own code again, called back from inside a service (a dialog's clicks).
  struct Loud {
    // Sets 0 instead of counting down by one, since quiet may be deeper than 1: from 2 it goes to
    // 0 and back to 2.
    explicit Loud(Journal& j) : journal(j), saved(j.quiet) { journal.quiet = 0; }
    ~Loud() { journal.quiet = saved; }
    Journal& journal;
    int saved;
  };
};

namespace {

// Same order as the player's list of the same name; a change here has to be made there too.
std::vector<int64_t> MessageNumbers(const Message& m) {
  return {m.id, static_cast<int64_t>(m.wParam), m.lParam, m.modifiers, m.x, m.y};
}

std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The files of save/ in the current folder, by name, as the game will find them.
std::vector<std::pair<std::string, std::string>> SaveFolderFiles() {
  namespace fs = std::filesystem;
  constexpr uintmax_t kLargest = 1 << 20;  // the game's own files are a few hundred bytes
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  // A missing save folder sets ec and gives an empty walk, so the header then holds no files.
  for (const fs::directory_entry& entry : fs::directory_iterator("save", ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !IsPlainSaveName(name) || entry.file_size(ec) > kLargest) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files.emplace_back(name, bytes.str());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// Logs each reading it returns. Installed as the process clock, it may also be reached by real
// services, whose readings the quiet count keeps out.
class RecordingClock final : public Clock {
 public:
  RecordingClock(Clock& inner, Journal& journal) : inner_(inner), journal_(journal) {}
  long NowMs() override {
    const long now = inner_.NowMs();
    journal_.Write(EventKind::kNow, {now});
    return now;
  }
  void SleepMs(long ms) override {
    // Written first, then silenced, so clock readings made inside the real sleep stay out of the
    // record.
    journal_.Write(EventKind::kSleep, {ms});
    Journal::Quiet quiet(journal_);
    inner_.SleepMs(ms);
  }
  Clock& inner() { return inner_; }

 private:
  Clock& inner_;
  Journal& journal_;
};

class RecordingQueue final : public MessageQueue {
 public:
  RecordingQueue(MessageQueue& inner, Journal& journal) : inner_(inner), journal_(journal) {}
  // The keys held down now, for a take that starts with some held.
  std::vector<int> HeldKeys() const {
    std::vector<int> held;
    // Asks for every key code from 0 to 255, so the header lists held keys in rising order.
    for (int key = 0; key < 256; ++key)
      if (inner_.IsKeyDown(key)) held.push_back(key);
    return held;
  }
  bool Take(Message& out) override {
    // The inner braces end the quiet before the result is written; with it still held, Write would
    // drop the event. Other calls with a result are built the same way.
    bool taken;
    {
      Journal::Quiet quiet(journal_);
      taken = inner_.Take(out);
    }
    // An empty poll is logged too, because the player has to answer each Take in turn.
    if (taken) journal_.Write(EventKind::kTake, MessageNumbers(out));
    else journal_.Write(EventKind::kEmpty);
    return taken;
  }
  bool WaitFor(long timeoutMs) override {
    bool waiting;
    {
      Journal::Quiet quiet(journal_);
      waiting = inner_.WaitFor(timeoutMs);
    }
    // Argument first, then the answer: WaitFor(16) that returns true becomes 16, 1.
    journal_.Write(EventKind::kWait, {timeoutMs, waiting ? 1 : 0});
    return waiting;
  }
  void Post(const Message& message) override {
    journal_.Write(EventKind::kPost, MessageNumbers(message));
    Journal::Quiet quiet(journal_);
    inner_.Post(message);
  }
  // Follows the messages already taken, so a replay works it out from the taken ones.
  bool IsKeyDown(int key) const override { return inner_.IsKeyDown(key); }

 private:
  MessageQueue& inner_;
  Journal& journal_;
};

class RecordingJoystick final : public Joystick {
 public:
  RecordingJoystick(Joystick& inner, Journal& journal) : inner_(inner), journal_(journal) {}
  bool Capture() override {
    bool captured;
    {
      Journal::Quiet quiet(journal_);
      captured = inner_.Capture();
    }
    journal_.Write(EventKind::kCapture, {captured ? 1 : 0});
    return captured;
  }
  void Release() override {
    journal_.Write(EventKind::kRelease);
    Journal::Quiet quiet(journal_);
    inner_.Release();
  }
  bool Read(JoystickState& state) override {
    bool read;
    {
      Journal::Quiet quiet(journal_);
      read = inner_.Read(state);
    }
    // The state is logged on a failed read as well, and the player fills it in likewise.
    journal_.Write(EventKind::kRead, {read ? 1 : 0, state.x, state.y, state.buttons});
    return read;
  }

 private:
  Joystick& inner_;
  Journal& journal_;
};

// Calls that return nothing are logged before they are forwarded, so their event comes ahead of
// anything they lead to; calls with a result are logged after, once it is known. RunDialog logs at
// both ends, with the clicks in between.
class RecordingWindow final : public Window {
 public:
  RecordingWindow(Window& inner, Journal& journal) : inner_(inner), journal_(journal) {}

  bool Present(const Picture& backBuffer) override {
    // Hashed from what the game handed over, before the real window sees it; skipped when nothing
    // listens, as it reads the whole picture.
    const std::string hash = journal_.listening() ? HashText(FrameHash(backBuffer, kReplayFormatVersion)) : std::string();
    bool shown;
    {
      Journal::Quiet quiet(journal_);
      shown = inner_.Present(backBuffer);
    }
    journal_.Write(EventKind::kPresent, {shown ? 1 : 0}, hash);
    journal_.writer.Flush();  // a frame at a time, so a record outlives a crash up to its last frame
    return shown;
  }
  void Close() override {
    journal_.Write(EventKind::kClose);
    Journal::Quiet quiet(journal_);
    inner_.Close();
  }
  void DefaultWindowProc(const Message& message) override {
    journal_.Write(EventKind::kDefProc, MessageNumbers(message));
    Journal::Quiet quiet(journal_);
    inner_.DefaultWindowProc(message);
  }
  void SetMenu(const ui::MenuModel& menu) override {
    journal_.Write(EventKind::kMenu);
    Journal::Quiet quiet(journal_);
    inner_.SetMenu(menu);
  }
  void SetIcon(const Picture& icon) override {
    journal_.Write(EventKind::kIcon, {icon.Width(), icon.Height()});
    Journal::Quiet quiet(journal_);
    inner_.SetIcon(icon);
  }
  void Show() override {
    journal_.Write(EventKind::kShow);
    Journal::Quiet quiet(journal_);
    inner_.Show();
  }
  DisplayInfo CurrentDisplayMode() override {
    DisplayInfo mode;
    {
      Journal::Quiet quiet(journal_);
      mode = inner_.CurrentDisplayMode();
    }
    journal_.Write(EventKind::kMode, {mode.width, mode.height, mode.bitsPerPixel, mode.refreshRate});
    return mode;
  }
  int ChangeDisplayMode(int width, int height, int bitsPerPixel) override {
    int result;
    {
      Journal::Quiet quiet(journal_);
      result = inner_.ChangeDisplayMode(width, height, bitsPerPixel);
    }
    journal_.Write(EventKind::kChange, {width, height, bitsPerPixel, result});
    return result;
  }
  void RestoreDisplayMode(const DisplayInfo& mode) override {
    journal_.Write(EventKind::kRestore, {mode.width, mode.height, mode.bitsPerPixel, mode.refreshRate});
    Journal::Quiet quiet(journal_);
    inner_.RestoreDisplayMode(mode);
  }
  void SetForm(WindowForm form) override {
    journal_.Write(EventKind::kSetForm, {static_cast<int>(form)});
    Journal::Quiet quiet(journal_);
    inner_.SetForm(form);
  }
  WindowForm Form() const override {
    WindowForm form;
    {
      Journal::Quiet quiet(journal_);
      form = inner_.Form();
    }
    journal_.Write(EventKind::kForm, {static_cast<int>(form)});
    return form;
  }
  void Place(const WindowPlacement& p) override {
    journal_.Write(EventKind::kPlace, {p.x, p.y, p.width, p.height});
    Journal::Quiet quiet(journal_);
    inner_.Place(p);
  }
  WindowPlacement Placement() override {
    WindowPlacement p;
    {
      Journal::Quiet quiet(journal_);
      p = inner_.Placement();
    }
    journal_.Write(EventKind::kPlacement, {p.x, p.y, p.width, p.height});
    return p;
  }
  FrameBorders Borders() override {
    FrameBorders b;
    {
      Journal::Quiet quiet(journal_);
      b = inner_.Borders();
    }
    journal_.Write(EventKind::kBorders, {b.left, b.top, b.right, b.bottom});
    return b;
  }
  int RunDialog(const ui::DialogTemplate& dialog, const std::function<void(int controlId)>& onClick) override {
    journal_.Write(EventKind::kDialog, {}, ToHex(dialog.caption));
    // The clicks reach the game's own code, so they and what it does are recorded.
    std::function<void(int)> recordedClick;
    if (onClick) {
      // onClick is captured by reference, so this function must not be kept beyond RunDialog.
      recordedClick = [this, &onClick](int id) {
        // The real RunDialog is running under Quiet, which would otherwise swallow the click and
        // everything the handler does.
        Journal::Loud loud(journal_);
        journal_.Write(EventKind::kClick, {id});
        onClick(id);
      };
    }
    int result;
    {
      Journal::Quiet quiet(journal_);
      result = inner_.RunDialog(dialog, recordedClick);
    }
    journal_.Write(EventKind::kDialogEnd, {result});
    return result;
  }

 private:
  Window& inner_;
  Journal& journal_;
};

class RecordingMessageBoxes final : public MessageBoxSink {
 public:
  RecordingMessageBoxes(MessageBoxSink* inner, Journal& journal) : inner_(inner), journal_(journal) {}
  void Show(std::string_view cp932Text) override {
    // Logged and flushed before the box opens, so the record holds the message should the process
    // end while it is up.
    journal_.Write(EventKind::kMessage, {}, ToHex(cp932Text));
    journal_.writer.Flush();
    Journal::Quiet quiet(journal_);
    if (inner_) inner_->Show(cp932Text);
    else std::fprintf(stderr, "message: %s\n", Cp932ToUtf8(cp932Text).c_str());
  }

 private:
  MessageBoxSink* inner_;
  Journal& journal_;
};

Recorder::Recorder(Services real, MessageBoxSink* realMessages) : real_(real), realMessages_(realMessages) {}

Recorder::~Recorder() {
  // Finish leaves the wrappers installed when takes are enabled, so Uninstall is called as well; a
  // second call does nothing.
  Finish();
  Uninstall();
}

// True for the whole-run file alone; a running take does not count.
bool Recorder::recording() const { return journal_ && journal_->writer.IsOpen(); }

bool Recorder::Install(std::string& error) {
  if (installed_) return true;
  if (!real_.queue || !real_.joystick || !real_.window) {
    error = "the platform is incomplete";
    return false;
  }
  // Made once: the game keeps the services it was handed, even past Finish.
  if (!journal_) {
    journal_ = std::make_unique<Journal>();
    // Wraps whatever process clock is in place at the first Install; later Installs reuse the
    // wrapper.
    clock_ = std::make_unique<RecordingClock>(ProcessClock(), *journal_);
    queue_ = std::make_unique<RecordingQueue>(*real_.queue, *journal_);
    joystick_ = std::make_unique<RecordingJoystick>(*real_.joystick, *journal_);
    window_ = std::make_unique<RecordingWindow>(*real_.window, *journal_);
    messages_ = std::make_unique<RecordingMessageBoxes>(realMessages_, *journal_);
  }
  InstallProcessClock(clock_.get());
  InstallMessageBoxSink(messages_.get());
  installed_ = true;
  return true;
}

// Puts back the earlier clock and message boxes but keeps the wrappers alive, as the game may
// still hold pointers to them.
void Recorder::Uninstall() {
  if (!installed_) return;
  InstallMessageBoxSink(realMessages_);
  InstallProcessClock(&clock_->inner());
  installed_ = false;
}

ReplayHeader Recorder::StartHeader() const {
  ReplayHeader header;
  header.gameVersion = gameVersion_;
  header.randState = RandState();
  header.desktopDepth = real_.desktopDepth;
  return header;
}

bool Recorder::Start(const std::string& path, const std::string& driver,
                     const std::map<std::string, std::string>& options, std::string& error) {
  if (recording()) {
    error = "already recording";
    return false;
  }
  if (!Install(error)) return false;
  ReplayHeader header = StartHeader();
  header.driver = driver;
  header.options = options;
  header.saveFiles = SaveFolderFiles();
  return journal_->writer.Open(path, header, error);
}

void Recorder::StartFromEnvironment(const char* variable, const std::string& driver) {
  const char* path = std::getenv(variable);
  if (!path || !*path) return;
  std::string error;
  if (!Start(path, driver, {}, error)) std::fprintf(stderr, "not recording: %s\n", error.c_str());
}

void Recorder::EnableTakes(const std::string& gameVersion) {
  std::string error;
  if (!Install(error)) {
    std::fprintf(stderr, "no replays kept: %s\n", error.c_str());
    return;
  }
  gameVersion_ = gameVersion;
  takesEnabled_ = true;
}

void Recorder::BeginTake(const std::map<std::string, std::string>& state) {
  if (!takesEnabled_) return;
  // Read once, and before the take: the data does not change while the game runs.
  if (dataDigest_.empty()) dataDigest_ = GameDataDigest();
  takeHeader_ = StartHeader();
  takeHeader_.dataDigest = dataDigest_;
  takeHeader_.driver = "stage";
  takeHeader_.state = state;
  takeHeader_.heldKeys = queue_->HeldKeys();
  // A take still running is dropped here without being returned.
  journal_->take.clear();
  journal_->take.reserve(1u << 20);
  journal_->takeTooLarge = false;
  // Turned on last, so that nothing done while setting up lands in the take.
  journal_->taking = true;
}

std::string Recorder::EndTake(const std::map<std::string, std::string>& result) {
  if (!journal_ || !journal_->taking) return {};
  journal_->taking = false;
  std::string events = std::move(journal_->take);
  // A moved-from string has no promised content, so it is emptied before the next use.
  journal_->take.clear();
  if (journal_->takeTooLarge) return {};
  // The result is known at the end, which is why the header is kept and formatted here ahead of
  // the events.
  takeHeader_.result = result;
  return FormatHeader(takeHeader_) + events + "end\n";
}

Services Recorder::services() {
  if (!installed_) return real_;
  Services s;
  s.queue = queue_.get();
  s.joystick = joystick_.get();
  s.window = window_.get();
  s.audio = real_.audio;  // what plays is not part of a record
  s.desktopDepth = real_.desktopDepth;
  // Set once EnableTakes has succeeded; a Services fetched earlier keeps its null.
  s.takes = takesEnabled_ ? this : nullptr;
  return s;
}

void Recorder::Unrecorded(const std::function<void()>& action) {
  if (!installed_) {
    action();
    return;
  }
  // Calls the action makes still reach the real services, but leave no event.
  Journal::Quiet quiet(*journal_);
  action();
}

void Recorder::Finish() {
  if (recording()) journal_->writer.Close();
  // With takes enabled the wrappers stay installed, ready for the next take after the file is
  // closed.
  if (!takesEnabled_) Uninstall();
}

}  // namespace platform::replay
