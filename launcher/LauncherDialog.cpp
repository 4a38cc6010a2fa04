/*
 * Turns input into launcher commands and commands into effects. Handle returns the id that ended
 * the dialog; the caller passes that id, or a window-menu command, to EffectOf, which only
 * describes the outcome and starts nothing itself. Draw paints the controls first, then the banner
 * over an empty text control that reserves its place.
 */
#include "launcher/LauncherDialog.h"

#include <algorithm>
#include <utility>

#include "platform/system/Spawn.h"

namespace launcher {

using platform::Rect;
using platform::ui::DialogControl;
using Kind = platform::ui::DialogControl::Kind;

CommandEffect EffectOf(int command) {
  switch (command) {
    case kButton640:
      return CommandEffect{platform::SiblingProgram("KESTRAN_640_480"), true, false};
    case kButton320:
      return CommandEffect{platform::SiblingProgram("KESTRAN_320_240"), true, false};
    case platform::ui::kDialogOk:
    case platform::ui::kDialogCancel:
    case kCmdClose:
      return CommandEffect{"", true, false};
    // kCmdAbout is 16, so 16 to 31 all open the about box, while kCmdClose must match exactly.
    default:
      // Window-menu commands keep their low four bits for the system's own use.
      if ((command & ~0xF) == kCmdAbout) return CommandEffect{"", false, true};
      // Command 0, meaning no choice yet, also ends here and changes nothing.
      return {};
  }
}

ImagePlacement CentreImage(const Rect& area, int width, int height) {
  // x and y are where the uncut picture's corner would fall, possibly outside the area. A picture
  // 300 wide in an area from 15 to 215 gives x = 15 - 50 = -35, so dest spans 15 to 215 and source
  // 50 to 250.
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  ImagePlacement p;
  p.dest = Rect{std::max(x, area.left), std::max(y, area.top), std::min(x + width, area.right),
                std::min(y + height, area.bottom)};
  p.source = Rect{p.dest.left - x, p.dest.top - y, p.dest.right - x, p.dest.bottom - y};
  return p;
}

platform::ui::MenuModel LauncherMenu() {
  platform::ui::MenuModel menu;
  menu.popups.push_back(
      {"メニュー(&M)", {{"閉じる(&C)", kCmdClose}, {"", 0}, {"バージョン情報 Launcher(&A)...", kCmdAbout}}});
  return menu;
}

platform::ui::DialogTemplate LauncherDialog::Template() {
  platform::ui::DialogTemplate d;
  d.caption = "KESTRAN LAUNCER";
  // One dialog unit is one pixel: the layout is given in pixels.
  d.baseUnitX = 4;
  d.baseUnitY = 8;
  d.width = kWindowWidth;
  d.height = kWindowHeight - platform::ui::theme::kMenuStripHeight;
  d.framed = false;
  d.focusFirstControl = false;
  d.controls = {
      {Kind::kStaticText, kBanner, "", 15, 10, 200, 250, false},
      {Kind::kPushButton, kButton640, "640×480で起動する", 15, 270, 200, 25, false},
      {Kind::kPushButton, kButton320, "320×240で起動する", 15, 305, 200, 25, false},
  };
  return d;
}

LauncherDialog::LauncherDialog(platform::Picture banner) : dialog_(Template()), banner_(std::move(banner)) {}

int LauncherDialog::Handle(const platform::Message& message) {
  const platform::ui::Dialog::Action action = dialog_.Handle(message);
  return action.kind == platform::ui::Dialog::Action::Kind::kEnded ? action.id : 0;
}

void LauncherDialog::Draw(platform::Picture& target, const platform::Picture* icon) {
  dialog_.Draw(target, icon);
  if (banner_.IsNull()) return;
  const ImagePlacement p = CentreImage(dialog_.ControlRect(kBanner), banner_.Width(), banner_.Height());
  // Source and dest have equal sizes, so the banner is cut but not scaled.
  platform::Blend(banner_, target, p.source, p.dest, 255);
}

}  // namespace launcher
