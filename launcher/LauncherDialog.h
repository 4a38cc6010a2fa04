#pragma once
#include <string>

#include "platform/messages/Message.h"
#include "platform/picture/Picture.h"
#include "platform/picture/Rect.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuModel.h"

namespace launcher {

// The launcher's controls and commands.
constexpr int kButton640 = 1000;
constexpr int kButton320 = 1001;
constexpr int kBanner = 1002;
constexpr int kCmdAbout = 16;       // the window menu's about item
constexpr int kCmdClose = 0xF060;   // the window menu's close item

// The window, outer size, and the area under its menu strip where the controls sit.
constexpr int kWindowWidth = 230;
constexpr int kWindowHeight = 370;

// What a command does: the program it starts (empty for none), whether the launcher
// then closes, whether it opens the about box.
struct CommandEffect {
  std::string program;
  bool closes = false;
  bool showsAbout = false;
  bool operator==(const CommandEffect&) const = default;
};
CommandEffect EffectOf(int command);

// Where a picture centred in an area shows: the part of the picture (source) and where it
// lands (dest). A picture larger than the area is cut to it, keeping its middle.
struct ImagePlacement {
  platform::Rect source;
  platform::Rect dest;
};
ImagePlacement CentreImage(const platform::Rect& area, int width, int height);

// The window menu, the Linux form of the system menu's extra about item.
platform::ui::MenuModel LauncherMenu();
// The key (Alt plus it) that opens that menu.
constexpr int kMenuMnemonic = 'M';

// The launcher's one dialog, filling the area under the menu strip: the banner and the two
// launch buttons. It opens with no button focused, so Enter confirms (closes, starting
// nothing) until Tab or an arrow puts the focus on a button.
class LauncherDialog {
 public:
  explicit LauncherDialog(platform::Picture banner);

  static platform::ui::DialogTemplate Template();
  int Width() const { return dialog_.Width(); }
  int Height() const { return dialog_.Height(); }

  // Takes a message with mouse positions in the dialog's own pixels; the command it gives
  // (a button's id, 1 for OK, 2 for cancel) or 0.
  int Handle(const platform::Message& message);
  void Draw(platform::Picture& target, const platform::Picture* icon);

 private:
  platform::ui::Dialog dialog_;
  platform::Picture banner_;
};

}  // namespace launcher
