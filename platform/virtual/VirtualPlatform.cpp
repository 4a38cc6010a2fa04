/*
 * Simulates a window, input and clock, so that a program runs from a script and leaves a record.
 * Scheduled events wait in script_ by virtual time; DeliverDue runs those that are due, which
 * mostly push messages into pending_, and Take hands these out. The queue moves the clock itself:
 * by a step when Take finds nothing, or straight to the next event in WaitFor. The window logs
 * frames, mode changes and dialogs instead of showing them. ScheduleInputLine turns lines of text
 * into scheduled events.
 */
#include "platform/virtual/VirtualPlatform.h"

#include <stdlib.h>

#include <climits>
#include <cstdio>
#include <sstream>

#include "platform/system/Random.h"
#include "platform/text/TextEncoding.h"

namespace platform {

uint64_t VirtualWindow::Hash(const Picture& picture) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the visible colour bytes
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      // The top byte is left out, so pictures that differ only there hash alike.
      uint32_t v = row[x] & 0x00FFFFFFu;
      for (int i = 0; i < 3; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
      }
    }
  }
  return h;
}

// frameHashes and frameTimes grow together, so one index names the same frame in both. A closed
// window reports success and records nothing.
bool VirtualWindow::Present(const Picture& backBuffer) {
  if (!open) return true;  // nothing left to show, and nothing failed
  if (failPresent) return false;
  frameHashes.push_back(Hash(backBuffer));
  frameTimes.push_back(ProcessClock().NowMs());
  lastFrame = backBuffer;
  if (!frameDir.empty()) {
    char name[32];
    // The hash is already stored, so size - 1 is this frame's index; the first file is 000000.png.
    std::snprintf(name, sizeof name, "/%06zu.png", frameHashes.size() - 1);
    SavePng(frameDir + name, backBuffer);
  }
  if (onPresent) onPresent(backBuffer);
  return true;
}

// The destroy message is posted once, however often this is called.
void VirtualWindow::Close() {
  if (!open) return;
  open = false;
  queue_.Post(Message{kMsgDestroy, 0, 0, 0, 0, 0});
}

void VirtualWindow::DefaultWindowProc(const Message& message) {
  if (message.id == kMsgClose) Close();
}

namespace {
std::string ModeText(int width, int height, int bitsPerPixel) {
  return std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bitsPerPixel);
}
}  // namespace

// A depth listed in refusedDepths returns its set code and leaves displayMode alone; the attempt
// is logged either way.
int VirtualWindow::ChangeDisplayMode(int width, int height, int bitsPerPixel) {
  int result = kDispChangeSuccessful;
  if (auto refused = refusedDepths.find(bitsPerPixel); refused != refusedDepths.end()) result = refused->second;
  if (result == kDispChangeSuccessful) displayMode = DisplayInfo{width, height, bitsPerPixel, 0};
  displayLog.push_back("change " + ModeText(width, height, bitsPerPixel) + " -> " + std::to_string(result));
  return result;
}

void VirtualWindow::RestoreDisplayMode(const DisplayInfo& mode) {
  displayMode = mode;
  displayLog.push_back("restore " + ModeText(mode.width, mode.height, mode.bitsPerPixel));
}

void VirtualWindow::SetForm(WindowForm newForm) {
  form = newForm;
  // Indexed by the value of WindowForm, so the order must follow that enum.
  static const char* names[] = {"windowed", "exclusive", "desktop"};
  displayLog.push_back(std::string("form ") + names[static_cast<int>(newForm)]);
  // Both full-screen forms cover the screen as it now is.
  if (newForm != WindowForm::kWindowed) placement = WindowPlacement{0, 0, displayMode.width, displayMode.height};
}

void VirtualWindow::Place(const WindowPlacement& p) {
  placement = p;
  displayLog.push_back("place " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) +
                       "x" + std::to_string(p.height));
}

// Runs through without waiting: it takes queued clicks until a push button or Cancel ends the
// dialog. If the clicks run out first, the result is kDialogOk. Clicks left after the end stay
// queued for the next dialog.
int VirtualWindow::RunDialog(const ui::DialogTemplate& dialog, const std::function<void(int)>& onClick) {
  ShownDialog shown{dialog.caption, {}, ui::kDialogOk};
  std::map<int, const ui::DialogControl*> controls;
  std::map<int, bool> checked;
  for (const auto& c : dialog.controls) {
    controls[c.id] = &c;
    if (c.kind == ui::DialogControl::Kind::kRadioButton) {
      checked[c.id] = c.checked;
      if (c.checked) shown.checkedAtOpen.push_back(c.id);
    }
  }
  // Called before any click is taken, so clicks queued by the callback still count for this
  // dialog.
  if (onDialog) onDialog(dialog);
  while (!dialogClicks.empty()) {
    const int id = dialogClicks.front();
    dialogClicks.pop_front();
    auto control = controls.find(id);
    // Cancel ends the dialog even when no control has its id.
    if (id == ui::kDialogCancel || (control != controls.end() &&
                                    (control->second->kind == ui::DialogControl::Kind::kPushButton ||
                                     control->second->kind == ui::DialogControl::Kind::kDefaultPushButton))) {
      shown.result = id;
      break;
    }
    if (control == controls.end() || control->second->kind != ui::DialogControl::Kind::kRadioButton) continue;
    // An automatic radio button: checking one unchecks the others of the dialog.
    for (auto& [other, on] : checked) on = other == id;
    if (onClick) onClick(id);
  }
  dialogs.push_back(shown);
  return shown.result;
}

void VirtualQueue::At(long ms, std::function<void()> action) { script_.emplace(ms, std::move(action)); }

void VirtualQueue::KeyDownAt(long ms, int key, uint32_t modifiers) {
  At(ms, [this, key, modifiers] {
    pending_.Push(Message{kMsgKeyDown, static_cast<uint64_t>(key), 0, modifiers, 0, 0});
  });
}

void VirtualQueue::KeyUpAt(long ms, int key) {
  At(ms, [this, key] { pending_.Push(Message{kMsgKeyUp, static_cast<uint64_t>(key), 0, 0, 0, 0}); });
}

void VirtualQueue::CommandAt(long ms, int command) {
  At(ms, [this, command] { pending_.Push(Message{kMsgCommand, static_cast<uint64_t>(command), 0, 0, 0, 0}); });
}

void VirtualQueue::QuitAt(long ms) {
  At(ms, [this] { PostQuit(0); });
}

void VirtualQueue::CloseAt(long ms) {
  // The window is looked up when the event fires, not when it is scheduled.
  At(ms, [this] {
    if (window) window->Close();
    else PostQuit(0);
  });
}

void VirtualQueue::MouseMoveAt(long ms, int x, int y) {
  At(ms, [this, x, y] { pending_.Push(Message{kMsgMouseMove, 0, 0, 0, x, y}); });
}

void VirtualQueue::JoyAxisAt(long ms, int axis, uint32_t value) {
  // Changes only the stick's state; DeliverDue turns that into messages.
  At(ms, [this, axis, value] { (axis == 0 ? joystick_.state.x : joystick_.state.y) = value; });
}

void VirtualQueue::JoyButtonAt(long ms, int button, bool down) {
  At(ms, [this, button, down] {
    // Buttons count from 1: button 3 is bit 1 << 2 = 4.
    uint32_t bit = 1u << (button - 1);
    if (down) joystick_.state.buttons |= bit;
    else joystick_.state.buttons &= ~bit;
  });
}

void VirtualQueue::DeliverDue() {
  const long now = clock_.NowMs();
  while (!script_.empty() && script_.begin()->first <= now) {
    // Taken out of the script before it runs, so an action may schedule others; those already due
    // run in this same loop.
    auto action = std::move(script_.begin()->second);
    script_.erase(script_.begin());
    action();
  }
  if (!joystick_.captured() || !joystick_.attached) return;
  // Button changes arrive as their own messages; the stick reports every 60 ms.
  const uint32_t buttons = joystick_.state.buttons;
  if (buttons != lastButtons_) {
    // One message covers all changes since the last look, and any new press makes it a down
    // message: going from button 1 to button 2, 2 & ~1 is not zero.
    bool pressed = (buttons & ~lastButtons_) != 0;
    pending_.Push(Message{pressed ? kMsgJoy1ButtonDown : kMsgJoy1ButtonUp, buttons, 0, 0, 0, 0});
    lastButtons_ = buttons;
  }
  if (now >= nextJoyMoveMs_) {
    // x fills the low 16 bits and y the next 16: x = 256 and y = 1 give 65792. Values above 65535
    // would spill over.
    int64_t position = static_cast<int64_t>(joystick_.state.x) | (static_cast<int64_t>(joystick_.state.y) << 16);
    pending_.Push(Message{kMsgJoy1Move, buttons, position, 0, 0, 0});
    // Counted from now, so a long jump of the clock gives one report and not a burst of missed
    // ones.
    nextJoyMoveMs_ = now + 60;
  }
}

// keysDown_ follows messages as they are taken, not as they are scheduled.
void VirtualQueue::Deliver(const Message& m) {
  if (m.id == kMsgKeyDown || m.id == kMsgSysKeyDown) keysDown_.insert(static_cast<int>(m.wParam));
  if (m.id == kMsgKeyUp || m.id == kMsgSysKeyUp) keysDown_.erase(static_cast<int>(m.wParam));
  if (onTake) onTake(m);
}

bool VirtualQueue::Take(Message& out) {
  const bool waited = waited_;
  waited_ = false;
  DeliverDue();
  if (pending_.empty()) {
    // Time must move even for a program that only polls, or the script would never come due. After
    // a WaitFor that already moved the clock, the step is skipped once so that time is not counted
    // twice.
    if (!waited) clock_.Advance(idleStepMs);
    return false;
  }
  pending_.Pop(out);
  // Must come before Deliver, which adds the key to keysDown_; the other way round a first press
  // would look like a repeat.
  if (out.id == kMsgKeyDown && keysDown_.count(static_cast<int>(out.wParam))) out.lParam |= kKeyRepeatBit;
  Deliver(out);
  return true;
}

// Jumps to the earliest of the timeout, the next scripted event and the next stick report: at 100
// with a timeout of 50 and an event at 120, the clock goes to 120. It can return false before the
// timeout, when that event pushed no message.
bool VirtualQueue::WaitFor(long timeoutMs) {
  DeliverDue();
  if (!pending_.empty()) return true;
  const long now = clock_.NowMs();
  // A timeout too large to add stops at LONG_MAX instead of overflowing; zero or less does not
  // wait.
  long until = timeoutMs <= 0 ? now : (timeoutMs > LONG_MAX - now ? LONG_MAX : now + timeoutMs);
  if (!script_.empty() && script_.begin()->first < until) until = script_.begin()->first;
  if (joystick_.captured() && joystick_.attached && nextJoyMoveMs_ < until) until = nextJoyMoveMs_;
  if (until > clock_.NowMs()) {
    clock_.Set(until);
    waited_ = true;
  }
  DeliverDue();
  return !pending_.empty();
}

void RecordingMessageBoxes::Show(std::string_view cp932Text) { texts.push_back(Cp932ToUtf8(cp932Text)); }

// The clock and the message box sink are installed for the whole process, so two of these objects
// alive at once would displace each other.
VirtualPlatform::VirtualPlatform() {
  InstallProcessClock(&clock);
  InstallMessageBoxSink(&messages);
  ResetRand();
  queue.window = &window;
}

VirtualPlatform::~VirtualPlatform() {
  // Uninstalled here because both point to members that are about to go.
  InstallProcessClock(nullptr);
  InstallMessageBoxSink(nullptr);
}

// The pointers lead to this object's members and end with it. desktopDepth is copied, so set it
// before calling.
Services VirtualPlatform::services() {
  Services s;
  s.queue = &queue;
  s.joystick = &joystick;
  s.window = &window;
  s.audio = &audio;
  s.desktopDepth = desktopDepth;
  return s;
}

namespace {

// Names must match exactly, case included; 0 means unknown.
int KeyByName(const std::string& name) {
  static const std::pair<const char*, int> keys[] = {
      {"Return", kKeyReturn}, {"Enter", kKeyReturn}, {"Up", kKeyUp},     {"Down", kKeyDown},
      {"Left", kKeyLeft},     {"Right", kKeyRight},  {"Z", kKeyZ},       {"X", kKeyX},
      {"C", kKeyC},           {"Escape", kKeyEscape}, {"F1", kKeyF1},    {"Slash", kKeySlash},
      {"Space", kKeySpace},   {"F", kKeyF},          {"H", kKeyH},       {"Shift", kKeyShift}};
  for (const auto& [n, k] : keys)
    if (name == n) return k;
  return 0;
}

}  // namespace

// Schedules one event per line: "1.5 key down Z shift" presses Z with Shift at 1500 ms. On failure
// it fills error and schedules nothing.
bool ScheduleInputLine(VirtualQueue& queue, const std::string& line, std::string& error) {
  std::istringstream in(line);
  double seconds;
  std::string verb;
  if (!(in >> seconds)) {
    error = "a line must start with its time in seconds";
    return false;
  }
  // Adding 0.5 rounds to the nearest millisecond: 0.0166 s becomes 17.
  const long ms = static_cast<long>(seconds * 1000.0 + 0.5);
  in >> verb;
  if (verb == "key") {
    std::string dir, name, mod;
    in >> dir >> name;
    uint32_t modifiers = 0;
    // Other words are skipped without an error, and for "up" the modifiers have no effect.
    while (in >> mod) {
      if (mod == "shift") modifiers |= kModShift;
      else if (mod == "alt") modifiers |= kModAlt;
      else if (mod == "ctrl") modifiers |= kModControl;
    }
    int key = KeyByName(name);
    if (!key || (dir != "down" && dir != "up")) {
      error = "expected: key down|up NAME [shift] [alt]";
      return false;
    }
    if (dir == "down") queue.KeyDownAt(ms, key, modifiers);
    else queue.KeyUpAt(ms, key);
    return true;
  }
  if (verb == "joy") {
    std::string what;
    in >> what;
    if (what == "axis") {
      int axis;
      long value;
      // The value limit keeps each axis within the 16 bits that DeliverDue packs it into.
      if (in >> axis >> value && (axis == 0 || axis == 1) && value >= 0 && value <= 65535) {
        queue.JoyAxisAt(ms, axis, static_cast<uint32_t>(value));
        return true;
      }
    } else if (what == "button") {
      std::string dir;
      int button;
      if (in >> dir >> button && button >= 1 && button <= 3 && (dir == "down" || dir == "up")) {
        queue.JoyButtonAt(ms, button, dir == "down");
        return true;
      }
    }
    // Every malformed joy line falls through to here.
    error = "expected: joy axis 0|1 VALUE, or joy button down|up 1..3";
    return false;
  }
  if (verb == "command") {
    int command;
    if (in >> command) {
      queue.CommandAt(ms, command);
      return true;
    }
    error = "expected: command NUMBER";
    return false;
  }
  if (verb == "quit") {
    queue.QuitAt(ms);
    return true;
  }
  if (verb == "close") {
    queue.CloseAt(ms);
    return true;
  }
  error = "unknown event '" + verb + "'";
  return false;
}

}  // namespace platform
