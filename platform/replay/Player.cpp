/*
 * Answers the game's service calls from a loaded record. Each service object turns a call into an
 * event kind plus its arguments and hands them to Expect, which compares them with the next
 * recorded event, moves the shared position on by one and returns the event, whose remaining
 * numbers become the answer. Because the services share that position, the order of calls across
 * them matters as much as their arguments. A mismatch ends the process through Stop; a game that
 * ends by itself reaches Finish for the verdict.
 */
#include "platform/replay/Player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/replay/FrameHash.h"
#include "platform/system/Clock.h"
#include "platform/messages/MessageBox.h"
#include "platform/system/Random.h"
#include "platform/virtual/VirtualPlatform.h"

namespace platform::replay {
namespace {

// Expect compares these one by one with the recorded numbers, so their order has to match the
// recorder's and the indexes MessageOf reads.
std::vector<int64_t> MessageNumbers(const Message& m) {
  return {m.id, static_cast<int64_t>(m.wParam), m.lParam, m.modifiers, m.x, m.y};
}

Message MessageOf(const ReplayEvent& e) {
  return Message{static_cast<uint32_t>(e.numbers[0]), static_cast<uint64_t>(e.numbers[1]), e.numbers[2],
                 static_cast<uint32_t>(e.numbers[3]), static_cast<int>(e.numbers[4]), static_cast<int>(e.numbers[5])};
}

std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

// Time stands where the record puts it: a reading returns the recorded value, and a sleep is
// checked but takes no time.
class PlayerClock final : public Clock {
 public:
  explicit PlayerClock(Player& player) : player_(player) {}
  long NowMs() override {
    const long now = static_cast<long>(player_.Expect({EventKind::kNow}).numbers[0]);
    // Noted before onClock runs, so PlayedTime already counts this reading if the callback asks.
    player_.TimeRead(now);
    if (player_.onClock) player_.onClock(now);
    return now;
  }
  void SleepMs(long ms) override { player_.Expect({EventKind::kSleep}, {ms}); }

 private:
  Player& player_;
};

// Hands out recorded messages and keeps its own set of held keys, seeded from the header because a
// take can begin with keys down.
class PlayerQueue final : public MessageQueue {
 public:
  PlayerQueue(Player& player, const std::vector<int>& heldKeys)
      : player_(player), keysDown_(heldKeys.begin(), heldKeys.end()) {}
  bool Take(Message& out) override {
    const ReplayEvent& e = player_.Expect({EventKind::kTake, EventKind::kEmpty});
    if (e.kind == EventKind::kEmpty) return false;
    out = MessageOf(e);
    // The held keys follow the taken messages, as on every platform.
    if (out.id == kMsgKeyDown || out.id == kMsgSysKeyDown) keysDown_.insert(static_cast<int>(out.wParam));
    if (out.id == kMsgKeyUp || out.id == kMsgSysKeyUp) keysDown_.erase(static_cast<int>(out.wParam));
    return true;
  }
  // The timeout is checked against number 0 and the answer comes from number 1: a recorded 16, 1
  // answers WaitFor(16) with true.
  bool WaitFor(long timeoutMs) override { return player_.Expect({EventKind::kWait}, {timeoutMs}).numbers[1] != 0; }
  // What the game posts comes back through Take, where the record has it.
  void Post(const Message& message) override { player_.Expect({EventKind::kPost}, MessageNumbers(message)); }
  bool IsKeyDown(int key) const override { return keysDown_.count(key) != 0; }

 private:
  Player& player_;
  std::set<int> keysDown_;
};

class PlayerJoystick final : public Joystick {
 public:
  explicit PlayerJoystick(Player& player) : player_(player) {}
  bool Capture() override { return player_.Expect({EventKind::kCapture}).numbers[0] != 0; }
  void Release() override { player_.Expect({EventKind::kRelease}); }
  // Number 0 is the result and 1 to 3 the state, which is filled in on a failed read as well.
  bool Read(JoystickState& state) override {
    const ReplayEvent& e = player_.Expect({EventKind::kRead});
    state.x = static_cast<uint32_t>(e.numbers[1]);
    state.y = static_cast<uint32_t>(e.numbers[2]);
    state.buttons = static_cast<uint32_t>(e.numbers[3]);
    return e.numbers[0] != 0;
  }

 private:
  Player& player_;
};

class PlayerWindow final : public Window {
 public:
  explicit PlayerWindow(Player& player) : player_(player) {}
  bool Present(const Picture& backBuffer) override {
    const ReplayEvent& e = player_.Expect({EventKind::kPresent});
    // Expect has just moved past this event, and Presented looks back one to find it, so no other
    // Expect may come between. The record's own format picks the hash, since older formats hash
    // differently.
    player_.Presented(HashText(FrameHash(backBuffer, player_.header().format)));
    if (player_.onShown) player_.onShown(backBuffer);
    return e.numbers[0] != 0;
  }
  void Close() override { player_.Expect({EventKind::kClose}); }
  void DefaultWindowProc(const Message& message) override {
    player_.Expect({EventKind::kDefProc}, MessageNumbers(message));
  }
  void SetMenu(const ui::MenuModel&) override { player_.Expect({EventKind::kMenu}); }
  void SetIcon(const Picture& icon) override { player_.Expect({EventKind::kIcon}, {icon.Width(), icon.Height()}); }
  void Show() override { player_.Expect({EventKind::kShow}); }
  DisplayInfo CurrentDisplayMode() override {
    const ReplayEvent& e = player_.Expect({EventKind::kMode});
    return DisplayInfo{static_cast<int>(e.numbers[0]), static_cast<int>(e.numbers[1]), static_cast<int>(e.numbers[2]),
                       static_cast<int>(e.numbers[3])};
  }
  int ChangeDisplayMode(int width, int height, int bitsPerPixel) override {
    // The three arguments are checked and the fourth number is the recorded result: 640, 480, 16,
    // 0 answers 0.
    return static_cast<int>(player_.Expect({EventKind::kChange}, {width, height, bitsPerPixel}).numbers[3]);
  }
  void RestoreDisplayMode(const DisplayInfo& m) override {
    player_.Expect({EventKind::kRestore}, {m.width, m.height, m.bitsPerPixel, m.refreshRate});
  }
  void SetForm(WindowForm form) override { player_.Expect({EventKind::kSetForm}, {static_cast<int>(form)}); }
  WindowForm Form() const override {
    const int64_t form = player_.Expect({EventKind::kForm}).numbers[0];
    // A recorded number outside 0 to 2 falls back to windowed instead of being cast.
    return form >= 0 && form <= 2 ? static_cast<WindowForm>(form) : WindowForm::kWindowed;
  }
  void Place(const WindowPlacement& p) override { player_.Expect({EventKind::kPlace}, {p.x, p.y, p.width, p.height}); }
  WindowPlacement Placement() override {
    const ReplayEvent& e = player_.Expect({EventKind::kPlacement});
    return WindowPlacement{static_cast<int>(e.numbers[0]), static_cast<int>(e.numbers[1]),
                           static_cast<int>(e.numbers[2]), static_cast<int>(e.numbers[3])};
  }
  FrameBorders Borders() override {
    // Records made before the game asked for the frame: the window had none then.
    const ReplayEvent* next = player_.Peek();
    if (!next || next->kind != EventKind::kBorders) return FrameBorders{};
    const ReplayEvent& e = player_.Expect({EventKind::kBorders});
    return FrameBorders{static_cast<int>(e.numbers[0]), static_cast<int>(e.numbers[1]), static_cast<int>(e.numbers[2]),
                        static_cast<int>(e.numbers[3])};
  }
  int RunDialog(const ui::DialogTemplate& dialog, const std::function<void(int controlId)>& onClick) override {
    player_.Expect({EventKind::kDialog}, {}, ToHex(dialog.caption));
    // The recorded clicks reach the game as they did; what it does then is in the record too.
    while (const ReplayEvent* next = player_.Peek()) {
      if (next->kind != EventKind::kClick || !onClick) break;
      const int id = static_cast<int>(player_.Expect({EventKind::kClick}).numbers[0]);
      // The game's handler may use up events of its own before the loop peeks again.
      onClick(id);
    }
    return static_cast<int>(player_.Expect({EventKind::kDialogEnd}).numbers[0]);
  }

 private:
  Player& player_;
};

class PlayerMessageBoxes final : public MessageBoxSink {
 public:
  explicit PlayerMessageBoxes(Player& player) : player_(player) {}
  void Show(std::string_view cp932Text) override { player_.Expect({EventKind::kMessage}, {}, ToHex(cp932Text)); }

 private:
  Player& player_;
};

// record_ is declared first and so is set before queue_ reads the held keys from it; the services
// get a reference to a player still being built and just store it.
Player::Player(ReplayRecord record)
    : record_(std::move(record)),
      clock_(std::make_unique<PlayerClock>(*this)),
      queue_(std::make_unique<PlayerQueue>(*this, record_.header.heldKeys)),
      joystick_(std::make_unique<PlayerJoystick>(*this)),
      window_(std::make_unique<PlayerWindow>(*this)),
      messages_(std::make_unique<PlayerMessageBoxes>(*this)) {
  // A take starts in the middle of a run: its times are told from its first clock reading.
  for (const ReplayEvent& e : record_.events) {
    if (e.kind == EventKind::kNow) {
      startMs_ = static_cast<long>(e.numbers[0]);
      lastMs_ = startMs_;
      break;
    }
  }
}

// The installed clock and message boxes belong to this object, so they are taken out before they
// are destroyed.
Player::~Player() { Uninstall(); }

void Player::Install() {
  ResetRand(record_.header.randState);
  // Saved on the first Install alone: a second one would find the player's own clock there and
  // lose the real one.
  if (!installed_) {
    previousClock_ = &ProcessClock();
    previousMessages_ = InstalledMessageBoxSink();
  }
  InstallProcessClock(clock_.get());
  InstallMessageBoxSink(messages_.get());
  installed_ = true;
}

void Player::Uninstall() {
  if (!installed_) return;
  InstallMessageBoxSink(previousMessages_);
  InstallProcessClock(previousClock_);
  installed_ = false;
}

Services Player::services() {
  Services s;
  s.queue = queue_.get();
  s.joystick = joystick_.get();
  s.window = window_.get();
  s.audio = &audio;
  s.desktopDepth = record_.header.desktopDepth;
  return s;
}

const ReplayEvent* Player::Peek() const { return next_ < record_.events.size() ? &record_.events[next_] : nullptr; }

// Counts events from 1, so index 4 reads "event 5"; past the end there is no record line to name.
std::string Player::Where(size_t index) const {
  std::string where = "event " + std::to_string(index + 1);
  if (index < record_.events.size()) where += " (line " + std::to_string(record_.events[index].line) + ")";
  char time[64];
  std::snprintf(time, sizeof time, ", after frame %zu, t=%.3f s", frames_, static_cast<double>(lastMs_) / 1000.0);
  return where + time;
}

// Whole seconds, cut off: from 2000 to 85900 ms is 83 s, shown as 1:23. A clock behind the start
// counts as 0:00.
std::string Player::PlayedTime() const {
  const long seconds = std::max(0L, lastMs_ - startMs_) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
  return text;
}

std::string Player::PartingMessage() const {
  const std::string by = record_.header.gameVersion.empty() ? "an earlier version" : record_.header.gameVersion;
  return "recorded by " + by + "; from " + PlayedTime() + " this version plays differently";
}

// Checks that the next event is of a wanted kind and begins with the given inputs, then uses it up
// and returns it. Callers read the answer from the numbers after their inputs. The process ends
// here on a mismatch, so a return means a match. The reference stays valid because the events are
// not changed after construction.
const ReplayEvent& Player::Expect(std::initializer_list<EventKind> kinds, const std::vector<int64_t>& inputs,
                                  const std::string& text) {
  ReplayEvent asked;
  asked.kind = *kinds.begin();
  asked.numbers = inputs;
  asked.text = text;
  std::string askedText = FormatEvent(asked);
  if (kinds.size() > 1) {
    askedText = "";
    for (EventKind kind : kinds) askedText += std::string(askedText.empty() ? "" : " or ") + EventKindName(kind);
  }
  const ReplayEvent* next = Peek();
  if (next && next->kind == EventKind::kExit) {
    // Earlier games ended the process from deep inside when the window was closed while
    // loading; this one returns through its teardown instead, past the end of what such
    // a record holds. Everything up to the recorded end matched: the run ends here too.
    ++next_;
    // Does not return; with the exit event used up, Finish gives 0 if nothing follows it.
    EndHere();
  }
  if (!next) {
    Stop(1, "replay: the record ends at " + Where(next_) + ", but the game goes on: it asks for `" + askedText + "`");
  }
  bool kindMatches = false;
  for (EventKind kind : kinds) kindMatches = kindMatches || next->kind == kind;
  // The record may hold more numbers than the inputs, since the rest are results. An empty text
  // means the caller checks none.
  bool inputsMatch = kindMatches && (text.empty() || next->text == text) && next->numbers.size() >= inputs.size();
  for (size_t i = 0; inputsMatch && i < inputs.size(); ++i) inputsMatch = next->numbers[i] == inputs[i];
  if (!inputsMatch) {
    Stop(1, "replay: the game leaves the record at " + Where(next_) + ": the record has `" + FormatEvent(*next) +
                "`, the game asks for `" + askedText + "`");
  }
  return record_.events[next_++];
}

// Compares the frame's hash with the event Expect returned last. A frame is counted after it
// matches, so the first one that differs is reported as frame 0 if none matched before.
void Player::Presented(const std::string& hash) {
  const ReplayEvent& e = record_.events[next_ - 1];
  if (e.text != hash) {
    char report[256];
    std::snprintf(report, sizeof report,
                  "replay: frame %zu differs at t=%.3f s (event %zu, line %d): recorded %s, replayed %s", frames_,
                  static_cast<double>(lastMs_) / 1000.0, next_, e.line, e.text.c_str(), hash.c_str());
    Stop(1, report);
  }
  ++frames_;
}

// A run that stops early has not matched, even if every call so far did: leftover events give 1.
int Player::Finish() {
  // A record of an earlier game may end on the process exit it made while loading, where
  // this game returns through its teardown without asking anything more.
  if (const ReplayEvent* next = Peek(); next && next->kind == EventKind::kExit && next_ + 1 == record_.events.size())
    ++next_;
  if (const ReplayEvent* next = Peek()) {
    std::fprintf(stderr, "replay: %s\nreplay: the game ends at %s, but the record goes on with `%s`\n",
                 PartingMessage().c_str(), Where(next_).c_str(), FormatEvent(*next).c_str());
    if (onParting) onParting(PartingMessage());
    return 1;
  }
  std::printf("replay: %zu frames identical (%zu events, t=%.3f s)\n", frames_, record_.events.size(),
              static_cast<double>(lastMs_) / 1000.0);
  std::fflush(stdout);
  return 0;
}

void Player::EndHere() {
  const int verdict = Finish();
  // std::exit does not unwind the callers' locals, so clean-up that depends on them goes through
  // beforeExit.
  if (beforeExit) beforeExit();
  std::fflush(nullptr);
  std::exit(verdict);
}

void Player::Stop(int code, const std::string& report) {
  // The player's words first, then the developer's.
  std::fprintf(stderr, "replay: %s\n%s\n", PartingMessage().c_str(), report.c_str());
  if (onParting) onParting(PartingMessage());
  if (beforeExit) beforeExit();
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace platform::replay
