#pragma once
#include <vector>

#include "platform/messages/Message.h"
#include "platform/picture/Picture.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Paint.h"

namespace platform::ui {

// A modal dialog built from a template: it lays the controls out in pixels, takes the
// window's messages (mouse in window pixels, keys as virtual key codes) and draws itself.
// Keyboard: Tab moves the focus, arrows move the check among radio buttons, Space clicks,
// Enter presses the focused or default button, Escape cancels.
class Dialog {
 public:
  struct Action {
    enum class Kind { kNone, kClicked, kEnded };
    Kind kind = Kind::kNone;
    int id = 0;
    bool operator==(const Action&) const = default;
  };

  explicit Dialog(const DialogTemplate& dialog);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Puts the dialog's outer top-left corner at (x, y) of the window.
  void MoveTo(int x, int y);
  Rect Frame() const { return Rect{x_, y_, x_ + width_, y_ + height_}; }
  // A control's rectangle in window pixels (empty for an unknown id).
  Rect ControlRect(int id) const;
  bool IsChecked(int id) const;
  int Focused() const;  // id of the focused control

  Action Handle(const Message& message);
  // icon: what icon controls show.
  void Draw(Picture& target, const Picture* icon);

 private:
  struct Control {
    DialogControl spec;
    Rect rect;  // relative to the client area
    bool checked = false;
    int group = -1;  // radio buttons: their run of consecutive radio buttons
  };
  bool Focusable(int index) const;
  int IndexAt(int x, int y) const;
  int IndexOf(int id) const;
  Action Click(int index);
  void MoveFocus(int step);
  void MoveRadio(int step);
  Rect OnWindow(const Rect& r) const;
  void DrawFrame(Picture& target, const Rect& frame);
  void DrawControls(Picture& target, const Picture* icon);

  DialogTemplate template_;
  std::vector<Control> controls_;
  int border_ = 0, captionHeight_ = 0;  // none for an unframed dialog
  int width_ = 0, height_ = 0;
  int x_ = 0, y_ = 0;
  int focus_ = -1;
  int pressed_ = -1;
};

}  // namespace platform::ui
