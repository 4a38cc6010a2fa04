/*
 * Builds the game window's menu and its two dialogs as plain data. Each function returns a fresh
 * model by value and keeps no state; the command and control ids placed in it are what the window
 * procedure and the dialog callback later switch on.
 */
#include "game/shell/ShellResources.h"

#include "game/resources/Resources.h"

using platform::ui::DialogControl;
using Kind = platform::ui::DialogControl::Kind;

platform::ui::MenuModel GameMenu() {
  platform::ui::MenuModel menu;
  // The key names after the tab are only part of the caption; nothing here binds those keys.
  menu.popups.push_back({"ファイル(&F)",
                         {{"アプリケーションの終了(&X)", kCmdExit},
                          {"メッセージスキップ(&S)\tF1", kCmdMessageSkip},
                          {"フルスクリーン1(&C)\tEsc", kCmdFullScreen1},
                          {"フルスクリーン2(&D)\tShift+Esc", kCmdFullScreen2},
                          {"ディスプレイ設定(&X)", kCmdDisplaySettings}}});
  menu.popups.push_back({"ヘルプ(&H)", {{"バージョン情報 ...(&A)", kCmdAbout}}});
  return menu;
}

platform::ui::DialogTemplate AboutDialog() {
  platform::ui::DialogTemplate d;
  d.caption = "バージョン情報";
  d.width = 230;
  d.height = 75;
  d.baseUnitX = 7;  // the old system font is wide and tall
  d.baseUnitY = 15;
  d.controls = {
      {Kind::kIcon, -1, "", 14, 9, 21, 20, false},
      {Kind::kStaticText, -1, "KESTRAN_preview Version 1.0", 49, 10, 119, 8, false},
      {Kind::kStaticText, -1, "Copyright (C) 2024 KESTRAN Project", 49, 20, 119, 8, false},
      {Kind::kDefaultPushButton, platform::ui::kDialogOk, "OK", 195, 6, 30, 11, false},
  };
  return d;
}

platform::ui::DialogTemplate DisplaySettingsDialog(int colourDepth) {
  platform::ui::DialogTemplate d;
  d.caption = "ディスプレイ設定";
  d.width = 186;
  d.height = 95;
  d.baseUnitX = 7;  // wide enough for the group box's title in a Japanese font
  d.baseUnitY = 14;
  // Positions are relative to the dialog and followed by width and height. The radio buttons step
  // down by 18, so the last one ends at 72 + 12 = 84, inside the group box that ends at 24 + 66 =
  // 90. The last value checks a button: a depth of 24 checks only the middle one.
  d.controls = {
      {Kind::kDefaultPushButton, platform::ui::kDialogOk, "OK", 129, 7, 50, 14, false},
      {Kind::kGroupBox, -1, "フルスクリーン時の色の深さ", 0, 24, 96, 66, false},
      {Kind::kRadioButton, kRadio16Bit, "16ビット", 6, 36, 84, 12, colourDepth == 16},
      {Kind::kRadioButton, kRadio24Bit, "24ビット", 6, 54, 84, 12, colourDepth == 24},
      {Kind::kRadioButton, kRadio32Bit, "32ビット", 6, 72, 84, 12, colourDepth == 32},
  };
  return d;
}
