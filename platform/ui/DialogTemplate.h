#pragma once
#include <string>
#include <vector>

namespace platform::ui {

// A modal dialog as a list of controls, laid out in dialog units: a dialog unit is a
// quarter of the font's base width horizontally and an eighth of its base height
// vertically, so a layout keeps its proportions whatever the font.
struct DialogControl {
  enum class Kind { kPushButton, kDefaultPushButton, kRadioButton, kGroupBox, kStaticText, kIcon };
  Kind kind = Kind::kStaticText;
  int id = 0;
  std::string text;  // UTF-8; buttons may carry an "&" mnemonic
  int x = 0, y = 0, width = 0, height = 0;
  bool checked = false;  // radio buttons: the initial check
};

struct DialogTemplate {
  std::string caption;  // UTF-8
  int width = 0, height = 0;  // of the client area, in dialog units
  int baseUnitX = 6, baseUnitY = 13;  // font base units in pixels
  std::vector<DialogControl> controls;
  // False for a dialog that is a window's whole client area: no frame, no title bar.
  bool framed = true;
  // False to open with no control focused, so Enter confirms the dialog until the user
  // moves the focus onto a button.
  bool focusFirstControl = true;
};

// The ids a dialog ends with when the user confirms or cancels (Escape cancels even
// when the dialog has no cancel button).
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

}  // namespace platform::ui
