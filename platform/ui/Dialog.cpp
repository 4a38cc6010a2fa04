/*
 * Lays a template out in pixels once, then answers messages and paints from the same list of
 * controls. focus_ and pressed_ are indices into that list, -1 for none; Handle changes them and
 * DrawControls shows them. Mouse releases, Space, Enter and arrows within a radio group end in
 * Click, which decides what the caller is told. The dialog does not close itself: the caller has
 * to act on a kEnded action. Painting and hit testing both go through OnWindow, so MoveTo shifts
 * the two together.
 */
#include "platform/ui/Dialog.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace platform::ui {
namespace {

constexpr int kBorder = 3;
constexpr int kKeyTab = 0x09;
constexpr int kRadioSize = 13;

using Kind = DialogControl::Kind;

// Right and bottom are exclusive, so two controls that share an edge do not both claim it.
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
bool IsButton(Kind k) { return k == Kind::kPushButton || k == Kind::kDefaultPushButton; }

}  // namespace

Dialog::Dialog(const DialogTemplate& dialog) : template_(dialog) {
  const int bx = dialog.baseUnitX, by = dialog.baseUnitY;
  if (dialog.framed) {
    border_ = kBorder;
    captionHeight_ = theme::kCaptionHeight;
  }
  // The template gives the client area, so borders and caption are added here. A framed dialog 200
  // units wide with a base unit of 6 is 200 * 6 / 4 + 2 * 3 = 306 pixels.
  width_ = dialog.width * bx / 4 + 2 * border_;
  height_ = dialog.height * by / 8 + captionHeight_ + 2 * border_;
  int group = -1;
  bool inRun = false;
  for (const DialogControl& c : dialog.controls) {
    Control control;
    control.spec = c;
    // The edges are converted, not the size, so controls that touch in units also touch in pixels.
    // With a base unit of 6, x = 5 and width = 5 end at 60 / 4 = 15, where a control at x = 10
    // starts; a rounded width of 7 added to the left edge of 7 would leave a gap.
    control.rect = Rect{c.x * bx / 4, c.y * by / 8, (c.x + c.width) * bx / 4, (c.y + c.height) * by / 8};
    control.checked = c.checked;
    if (c.kind == Kind::kRadioButton) {
      // Any other control between two radio buttons starts a new group: radio, radio, text, radio
      // gives groups 0, 0 and 1.
      if (!inRun) ++group;
      control.group = group;
    }
    inRun = c.kind == Kind::kRadioButton;
    controls_.push_back(control);
  }
  if (!dialog.focusFirstControl) return;
  // The default button wins over focusable controls listed before it. The second loop runs only
  // when there is no default button, and focus_ stays -1 if nothing can take the focus.
  for (size_t i = 0; i < controls_.size() && focus_ < 0; ++i)
    if (controls_[i].spec.kind == Kind::kDefaultPushButton) focus_ = static_cast<int>(i);
  for (size_t i = 0; i < controls_.size() && focus_ < 0; ++i)
    if (Focusable(static_cast<int>(i))) focus_ = static_cast<int>(i);
}

void Dialog::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

// Client coordinates start below the caption and inside the border, so both are added to the
// dialog's position.
Rect Dialog::OnWindow(const Rect& r) const {
  const int ox = x_ + border_, oy = y_ + border_ + captionHeight_;
  return Rect{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy};
}

Rect Dialog::ControlRect(int id) const {
  const int index = IndexOf(id);
  return index < 0 ? Rect{0, 0, 0, 0} : OnWindow(controls_[index].rect);
}

bool Dialog::IsChecked(int id) const {
  const int index = IndexOf(id);
  return index >= 0 && controls_[index].checked;
}

int Dialog::Focused() const { return focus_ < 0 ? 0 : controls_[focus_].spec.id; }

// When ids repeat, the first control in template order answers.
int Dialog::IndexOf(int id) const {
  for (size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].spec.id == id) return static_cast<int>(i);
  return -1;
}

// Group boxes, texts and icons are left out, and IndexAt uses this test too, so a group box around
// radio buttons does not catch their clicks.
bool Dialog::Focusable(int index) const {
  const Kind k = controls_[index].spec.kind;
  return IsButton(k) || k == Kind::kRadioButton;
}

int Dialog::IndexAt(int x, int y) const {
  for (size_t i = 0; i < controls_.size(); ++i)
    if (Focusable(static_cast<int>(i)) && Inside(OnWindow(controls_[i].rect), x, y)) return static_cast<int>(i);
  return -1;
}

// A push button ends the dialog with its id; a radio button becomes the checked one of
// its group and reports the click.
Dialog::Action Dialog::Click(int index) {
  Control& c = controls_[index];
  focus_ = index;
  if (IsButton(c.spec.kind)) return Action{Action::Kind::kEnded, c.spec.id};
  if (c.spec.kind != Kind::kRadioButton) return {};
  // A radio button's group is 0 or more and other controls have -1, so this clears its own group
  // and nothing else.
  for (Control& other : controls_)
    if (other.group == c.group) other.checked = false;
  c.checked = true;
  return Action{Action::Kind::kClicked, c.spec.id};
}

void Dialog::MoveFocus(int step) {
  const int n = static_cast<int>(controls_.size());
  // With nothing focused yet, the first step lands on the first (or last) control.
  for (int k = 1, i = focus_ >= 0 ? focus_ : (step > 0 ? -1 : n); k <= n; ++k) {
    // The remainder of a negative number is negative in C++, so n is added: from 0 back in a
    // dialog of 4, -1 becomes 3.
    i = ((i + step) % n + n) % n;
    if (!Focusable(i)) continue;
    // Within a radio group only the checked button takes the focus from Tab.
    const Control& c = controls_[i];
    if (c.group >= 0 && !c.checked) {
      bool anyChecked = false;
      for (const Control& other : controls_) anyChecked |= other.group == c.group && other.checked;
      // A group with no button checked can be entered at any of its buttons; otherwise Tab could
      // not reach it.
      if (anyChecked) continue;
    }
    focus_ = i;
    return;
  }
}

// Moves the focus and leaves the check alone; Handle calls Click afterwards to check the new
// button.
void Dialog::MoveRadio(int step) {
  if (focus_ < 0 || controls_[focus_].group < 0) return;
  const int group = controls_[focus_].group;
  std::vector<int> members;
  for (size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].group == group) members.push_back(static_cast<int>(i));
  const int at = static_cast<int>(std::find(members.begin(), members.end(), focus_) - members.begin());
  const int m = static_cast<int>(members.size());
  // Wraps within the group: stepping forward from the last of three gives (2 + 1) % 3 = 0.
  focus_ = members[((at + step) % m + m) % m];
}

Dialog::Action Dialog::Handle(const Message& m) {
  switch (m.id) {
    case kMsgKeyDown:
    case kMsgSysKeyDown:
      switch (static_cast<int>(m.wParam)) {
        case kKeyEscape:
          return Action{Action::Kind::kEnded, kDialogCancel};
        case kKeyReturn: {
          // A focused button comes first, then the first default button, then a plain OK. With a
          // radio button focused, Enter therefore presses the default button.
          if (focus_ >= 0 && IsButton(controls_[focus_].spec.kind)) return Click(focus_);
          for (size_t i = 0; i < controls_.size(); ++i)
            if (controls_[i].spec.kind == Kind::kDefaultPushButton) return Click(static_cast<int>(i));
          return Action{Action::Kind::kEnded, kDialogOk};
        }
        case kKeySpace:
          // focus_ is set only to focusable controls, so Click here meets a button or a radio
          // button.
          return focus_ >= 0 ? Click(focus_) : Action{};
        case kKeyTab:
          MoveFocus((m.modifiers & kModShift) ? -1 : 1);
          return {};
        case kKeyUp:
        case kKeyLeft:
        case kKeyDown:
        case kKeyRight: {
          const int key = static_cast<int>(m.wParam);
          const int step = key == kKeyUp || key == kKeyLeft ? -1 : 1;
          // Inside a radio group an arrow checks the button it reaches at once and reports a
          // click, unlike Tab, which moves the focus alone.
          if (focus_ >= 0 && controls_[focus_].group >= 0) {
            MoveRadio(step);
            return Click(focus_);
          }
          MoveFocus(step);
          return {};
        }
        default:
          return {};
      }
    case kMsgMouseDown:
      // Pressing only arms the control. A press outside the focusable controls disarms it and
      // leaves the focus where it was.
      pressed_ = IndexAt(m.x, m.y);
      if (pressed_ >= 0) focus_ = pressed_;
      return {};
    case kMsgMouseUp: {
      const int index = IndexAt(m.x, m.y);
      // Copied before the reset, since pressed_ must be cleared on every release for the button to
      // be drawn raised again. The click counts only when the release is over the control that was
      // pressed.
      const int pressed = pressed_;
      pressed_ = -1;
      if (index >= 0 && index == pressed) return Click(index);
      return {};
    }
    default:
      return {};
  }
}

void Dialog::Draw(Picture& target, const Picture* icon) {
  const Rect frame = Frame();
  if (!template_.framed) {
    FillRect(target, frame, theme::kFace);
  } else {
    DrawFrame(target, frame);
  }
  DrawControls(target, icon);
}

void Dialog::DrawFrame(Picture& target, const Rect& frame) {
  // The shadow extends 4 pixels beyond Frame() to the right and below, so an area repainted after
  // moving or closing the dialog has to include it.
  Font& font = Font::Ui();
  // A drop shadow, the frame and the title bar.
  FillRect(target, Rect{frame.left + 4, frame.bottom, frame.right + 4, frame.bottom + 4}, theme::kDarkShadow);
  FillRect(target, Rect{frame.right, frame.top + 4, frame.right + 4, frame.bottom}, theme::kDarkShadow);
  FillRect(target, frame, theme::kFace);
  Bevel(target, frame, true);
  // Ends 2 pixels above the client area, leaving a strip of face colour between them.
  const Rect caption{frame.left + kBorder, frame.top + kBorder, frame.right - kBorder,
                     frame.top + kBorder + theme::kCaptionHeight - 2};
  FillRect(target, caption, theme::kCaption);
  font.Draw(target, caption.left + 6, caption.top + (caption.bottom - caption.top - font.LineHeight()) / 2,
            template_.caption, theme::kCaptionText, caption);
}

void Dialog::DrawControls(Picture& target, const Picture* icon) {
  Font& font = Font::Ui();
  for (size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    const Rect r = OnWindow(c.rect);
    const bool focused = static_cast<int>(i) == focus_;
    const Label label = ParseLabel(c.spec.text);
    const int textW = font.Width(label.text);
    switch (c.spec.kind) {
      case Kind::kPushButton:
      case Kind::kDefaultPushButton: {
        // pressed_ changes only on mouse down and up, so the button stays sunken while the pointer
        // slides off it.
        const bool down = static_cast<int>(i) == pressed_;
        Rect face = r;
        // The outline marks the default button; the face shrinks by a pixel on each side so that
        // the bevel does not paint over it.
        if (c.spec.kind == Kind::kDefaultPushButton) {
          FrameRect(target, r, theme::kText);
          face = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        FillRect(target, face, theme::kFace);
        Bevel(target, face, !down);
        const int shift = down ? 1 : 0;
        const int tx = face.left + (face.right - face.left - textW) / 2 + shift;
        const int ty = face.top + (face.bottom - face.top - font.LineHeight()) / 2 + shift;
        DrawLabel(target, tx, ty, label, theme::kText, face);
        if (focused) FocusRect(target, Rect{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3});
        break;
      }
      case Kind::kRadioButton: {
        const int cy = r.top + (r.bottom - r.top) / 2;
        const int cx = r.left + kRadioSize / 2;
        // The ring is a dark disc of radius 6.5 with a light one of 5.3 on top, which leaves a rim
        // 1.2 pixels wide. The order matters.
        Disc(target, cx, cy, kRadioSize / 2.0, theme::kShadow);
        Disc(target, cx, cy, kRadioSize / 2.0 - 1.2, theme::kLight);
        if (c.checked) Disc(target, cx, cy, 2.6, theme::kText);
        const int tx = r.left + kRadioSize + 5;
        const int ty = cy - font.LineHeight() / 2;
        DrawLabel(target, tx, ty, label, theme::kText, r);
        if (focused) FocusRect(target, Rect{tx - 2, ty - 1, tx + textW + 2, ty + font.LineHeight() + 1});
        break;
      }
      case Kind::kGroupBox: {
        // The frame's top edge runs through the middle of the title's height, not along the
        // control's top.
        const int lineY = r.top + font.LineHeight() / 2;
        const Rect box{r.left, lineY, r.right, r.bottom};
        FrameRect(target, box, theme::kShadow);
        FrameRect(target, Rect{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1}, theme::kLight);
        // The light frame, one pixel down and right, makes the line look engraved. It crosses the
        // shadow frame near two corners, so the shadow is drawn again over it.
        FrameRect(target, box, theme::kShadow);
        // Erases the frame behind the title before the text is drawn, from 2 pixels before the
        // text to 2 pixels after it.
        FillRect(target, Rect{r.left + 7, r.top, r.left + 11 + textW, r.top + font.LineHeight()}, theme::kFace);
        DrawLabel(target, r.left + 9, r.top, label, theme::kText, Rect{r.left, r.top, r.right, r.bottom});
        break;
      }
      case Kind::kStaticText:
        // The clip reaches 4 pixels below the control, so text slightly taller than its rectangle
        // is not cut off.
        DrawLabel(target, r.left, r.top, label, theme::kText, Rect{r.left, r.top, r.right, r.bottom + 4});
        break;
      case Kind::kIcon:
        // Painted at 32 by 32 pixels whatever size the template gives; without a picture the place
        // stays empty.
        if (icon && !icon->IsNull()) DrawImage(target, *icon, Rect{r.left, r.top, r.left + 32, r.top + 32});
        break;
    }
  }
}

}  // namespace platform::ui
