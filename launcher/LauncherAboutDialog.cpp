/*
 * Describes the about box purely as data for Window::RunDialog; nothing here draws or handles
 * input.
 */
#include "launcher/LauncherAboutDialog.h"

namespace launcher {

using Kind = platform::ui::DialogControl::Kind;

platform::ui::DialogTemplate LauncherAboutDialog() {
  platform::ui::DialogTemplate d;
  d.caption = "バージョン情報 Launcher";
  d.width = 146;
  d.height = 58;
  // The button ends at 94 + 46 = 140 of 146 across and 38 + 14 = 52 of 58 down, leaving 6 units on
  // both sides.
  d.controls = {
      {Kind::kIcon, -1, "", 6, 8, 21, 20, false},
      {Kind::kStaticText, -1, "Launcher Version 1.0", 36, 8, 108, 8, false},
      {Kind::kStaticText, -1, "(C) 2024 KESTRAN Project", 36, 20, 108, 8, false},
      {Kind::kDefaultPushButton, platform::ui::kDialogOk, "OK", 94, 38, 46, 14, false},
  };
  return d;
}

}  // namespace launcher
