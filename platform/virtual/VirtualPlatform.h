#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/system/Clock.h"
#include "platform/messages/MessageBox.h"
#include "platform/messages/PendingMessages.h"
#include "platform/Services.h"
#include "platform/virtual/VirtualAudio.h"

namespace platform {

class VirtualQueue;

// Joystick 1 of the virtual platform: tests and scripts move its stick and buttons.
class VirtualJoystick final : public Joystick {
 public:
  bool Capture() override { captured_ = attached; return captured_; }
  void Release() override { captured_ = false; }
  bool Read(JoystickState& state) override {
    if (!attached) return false;
    state = this->state;
    return true;
  }
  bool captured() const { return captured_; }

  bool attached = true;
  JoystickState state;

 private:
  bool captured_ = false;
};

// The game window of the virtual platform: it keeps every presented frame's hash, and can
// write frames as PNG files for a person to look at.
class VirtualWindow final : public Window {
 public:
  explicit VirtualWindow(VirtualQueue& queue) : queue_(queue) {}
  bool Present(const Picture& backBuffer) override;
  void Close() override;

  // The shell's window services, recorded and scriptable.
  void DefaultWindowProc(const Message& message) override;
  void SetMenu(const ui::MenuModel& menu) override { this->menu = menu; }
  void SetIcon(const Picture& icon) override { this->icon = icon; }
  void Show() override { shown = true; }
  DisplayInfo CurrentDisplayMode() override { return displayMode; }
  int ChangeDisplayMode(int width, int height, int bitsPerPixel) override;
  void RestoreDisplayMode(const DisplayInfo& mode) override;
  void SetForm(WindowForm form) override;
  WindowForm Form() const override { return form; }
  void Place(const WindowPlacement& placement) override;
  WindowPlacement Placement() override { return placement; }
  FrameBorders Borders() override { return form == WindowForm::kWindowed ? frame : FrameBorders{}; }
  int RunDialog(const ui::DialogTemplate& dialog, const std::function<void(int controlId)>& onClick) override;

  bool open = true;
  bool failPresent = false;               // makes presentation on the open window fail (to test its message)
  std::string frameDir;                   // when set, every frame is written there as NNNNNN.png
  std::vector<uint64_t> frameHashes;      // one per presented frame
  std::vector<long> frameTimes;           // the virtual time of each
  Picture lastFrame;                      // a copy of the last presented frame
  std::function<void(const Picture&)> onPresent;

  // The virtual screen: its own mode, the mode in force, and the depths it refuses
  // (depth → the DisplayChangeResult a change to it gives).
  DisplayInfo desktopMode{1920, 1080, 32, 60};
  DisplayInfo displayMode = desktopMode;
  std::map<int, int> refusedDepths;
  // Every display change, form change and placement, in order ("change 640x480x16 -> 0",
  // "restore 1920x1080x32", "form exclusive", "place 0,0 640x500").
  std::vector<std::string> displayLog;
  WindowForm form = WindowForm::kWindowed;
  bool menuVisible() const { return form == WindowForm::kWindowed; }
  static constexpr int kMenuHeight = 20;  // the virtual menu strip's height
  WindowPlacement placement{0, 0, 640, 480 + kMenuHeight};
  FrameBorders frame;  // the frame a windowed window has (none unless a test gives one)
  ui::MenuModel menu;
  Picture icon;
  bool shown = false;

  // Dialogs: a scripted user clicks these control ids in turn, over all dialogs; a click
  // on a push button ends its dialog, and a dialog with no clicks left ends with OK.
  struct ShownDialog {
    std::string caption;
    std::vector<int> checkedAtOpen;  // radio buttons checked when it opened
    int result = 0;
  };
  std::deque<int> dialogClicks;
  std::vector<ShownDialog> dialogs;
  // Called inside each dialog before the scripted clicks (tests look at the game there).
  std::function<void(const ui::DialogTemplate&)> onDialog;

  static uint64_t Hash(const Picture& picture);

 private:
  VirtualQueue& queue_;
};

// Input scripted on the virtual clock. Events become messages when their time has come;
// a key-down while the key is already down carries the repeat bit, as auto-repeat does.
// Motion is merged while it waits, as on the real queue (see PendingMessages).
class VirtualQueue final : public MessageQueue {
 public:
  VirtualQueue(VirtualClock& clock, VirtualJoystick& joystick) : clock_(clock), joystick_(joystick) {}

  bool Take(Message& out) override;
  bool WaitFor(long timeoutMs) override;
  void Post(const Message& message) override { pending_.Push(message); }
  bool IsKeyDown(int key) const override { return keysDown_.count(key) != 0; }

  // Scripted events, at absolute virtual times (ms).
  void KeyDownAt(long ms, int key, uint32_t modifiers = 0);
  void KeyUpAt(long ms, int key);
  void CommandAt(long ms, int command);
  void QuitAt(long ms);
  void CloseAt(long ms);  // the player closes the window
  void MouseMoveAt(long ms, int x, int y);
  void JoyAxisAt(long ms, int axis, uint32_t value);
  void JoyButtonAt(long ms, int button, bool down);
  void At(long ms, std::function<void()> action);

  // How far the clock moves each time the game finds the queue empty: the virtual
  // machine's speed. 10 ms gives a stage tick every third loop pass. A WaitFor that ran the
  // clock on stands for the step of the pass that follows it: a loop that waits for its due
  // time finds it there, as one that spins does.
  long idleStepMs = 10;
  // Called with every message the game takes (replays record them).
  std::function<void(const Message&)> onTake;
  VirtualWindow* window = nullptr;

 private:
  void DeliverDue();
  void Deliver(const Message& message);

  VirtualClock& clock_;
  VirtualJoystick& joystick_;
  std::multimap<long, std::function<void()>> script_;
  PendingMessages pending_;
  std::set<int> keysDown_;
  long nextJoyMoveMs_ = 0;
  uint32_t lastButtons_ = 0;
  bool waited_ = false;  // the clock ran on in a WaitFor since the last Take
};

// Message boxes are recorded instead of shown.
class RecordingMessageBoxes final : public MessageBoxSink {
 public:
  void Show(std::string_view cp932Text) override;
  std::vector<std::string> texts;  // UTF-8
};

// Everything the game needs, virtual: installs its clock and message boxes program-wide
// for its lifetime and resets the random generator, so each run starts like a new process.
class VirtualPlatform {
 public:
  VirtualPlatform();
  ~VirtualPlatform();
  VirtualPlatform(const VirtualPlatform&) = delete;
  VirtualPlatform& operator=(const VirtualPlatform&) = delete;

  Services services();

  VirtualClock clock;
  VirtualJoystick joystick;
  VirtualQueue queue{clock, joystick};
  VirtualWindow window{queue};
  VirtualAudio audio{&clock};
  RecordingMessageBoxes messages;
  int desktopDepth = 32;
};

// Parses one line of a timed input script, e.g. "1.50 key down Return", "3.0 joy axis 1 65535",
// "3.0 joy button down 1", "4.0 command 32774", "5.0 close", "9.0 quit". False on a bad line.
bool ScheduleInputLine(VirtualQueue& queue, const std::string& line, std::string& error);

}  // namespace platform
