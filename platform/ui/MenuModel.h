#pragma once
#include <string>
#include <vector>

namespace platform::ui {

// A window menu: popups on a strip, each with command items. Item texts mark their
// mnemonic with "&" ("&&" is a literal ampersand); a tab separates the item from its
// right-aligned shortcut text ("Save(&S)\tCtrl+S"). An item with no text is a separator
// line, which cannot be chosen.
struct MenuItem {
  std::string text;  // UTF-8
  int command = 0;
};

struct MenuPopup {
  std::string title;  // UTF-8, with its "&" mnemonic
  std::vector<MenuItem> items;
};

struct MenuModel {
  std::vector<MenuPopup> popups;
};

}  // namespace platform::ui
