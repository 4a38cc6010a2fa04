/*
 * Hands out a queue, a joystick and a window that stay the same objects while their target
 * changes. Each holds a reference to the switchboard's one `Services` member and looks up its
 * pointer there on every call, so overwriting that member in `Connect` redirects the next call of
 * all three. The switchboard must therefore outlive whatever was built on its services, and the
 * connected set must have all three pointers filled in, as they are used unchecked.
 */
#include "platform/replay/Switchboard.h"

namespace platform::replay {

class Switchboard::Queue final : public MessageQueue {
 public:
  explicit Queue(const Services& to) : to_(to) {}
  bool Take(Message& out) override { return to_.queue->Take(out); }
  bool WaitFor(long timeoutMs) override { return to_.queue->WaitFor(timeoutMs); }
  void Post(const Message& message) override { to_.queue->Post(message); }
  bool IsKeyDown(int key) const override { return to_.queue->IsKeyDown(key); }

 private:
  // A reference, not a copy: a copy would stay with the first services after `Connect`.
  const Services& to_;
};

class Switchboard::Stick final : public Joystick {
 public:
  explicit Stick(const Services& to) : to_(to) {}
  bool Capture() override { return to_.joystick->Capture(); }
  void Release() override { to_.joystick->Release(); }
  bool Read(JoystickState& state) override { return to_.joystick->Read(state); }

 private:
  const Services& to_;
};

class Switchboard::Screen final : public Window {
 public:
  explicit Screen(const Services& to) : to_(to) {}
  bool Present(const Picture& backBuffer) override { return to_.window->Present(backBuffer); }
  void Close() override { to_.window->Close(); }
  void DefaultWindowProc(const Message& message) override { to_.window->DefaultWindowProc(message); }
  void SetMenu(const ui::MenuModel& menu) override { to_.window->SetMenu(menu); }
  void SetIcon(const Picture& icon) override { to_.window->SetIcon(icon); }
  void Show() override { to_.window->Show(); }
  DisplayInfo CurrentDisplayMode() override { return to_.window->CurrentDisplayMode(); }
  int ChangeDisplayMode(int width, int height, int bitsPerPixel) override {
    return to_.window->ChangeDisplayMode(width, height, bitsPerPixel);
  }
  void RestoreDisplayMode(const DisplayInfo& mode) override { to_.window->RestoreDisplayMode(mode); }
  void SetForm(WindowForm form) override { to_.window->SetForm(form); }
  WindowForm Form() const override { return to_.window->Form(); }
  void Place(const WindowPlacement& placement) override { to_.window->Place(placement); }
  WindowPlacement Placement() override { return to_.window->Placement(); }
  FrameBorders Borders() override { return to_.window->Borders(); }
  int RunDialog(const ui::DialogTemplate& dialog, const std::function<void(int controlId)>& onClick) override {
    return to_.window->RunDialog(dialog, onClick);
  }

 private:
  const Services& to_;
};

Switchboard::Switchboard(Services first)
    : to_(first),
      queue_(std::make_unique<Queue>(to_)),
      joystick_(std::make_unique<Stick>(to_)),
      window_(std::make_unique<Screen>(to_)) {}

// Defined here, where the nested classes are complete, as the unique_ptr members need in order to
// delete them.
Switchboard::~Switchboard() = default;

// Passing in the result of `services()` would make the forwarders call themselves without end.
void Switchboard::Connect(Services to) {
  // These are the services connected until now; their audio and depth were carried over by each
  // earlier call, so they are still the first ones.
  const Services first = to_;
  to_ = to;
  to_.audio = first.audio;
  to_.desktopDepth = first.desktopDepth;
}

Services Switchboard::services() {
  // Fields not replaced below are copied as they stand now and do not follow a later `Connect`.
  Services s = to_;
  s.queue = queue_.get();
  s.joystick = joystick_.get();
  s.window = window_.get();
  s.takes = nullptr;
  return s;
}

}  // namespace platform::replay
