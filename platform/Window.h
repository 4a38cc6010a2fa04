#pragma once
#include <functional>

#include "platform/messages/Message.h"
#include "platform/picture/Picture.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuModel.h"

namespace platform {

// A display mode: size, colour depth and refresh rate (0 when unknown).
struct DisplayInfo {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;
  bool operator==(const DisplayInfo&) const = default;
};

// Results of a display-mode change, with the classic numbers the shell reports on.
enum DisplayChangeResult : int {
  kDispChangeSuccessful = 0,
  kDispChangeRestart = 1,
  kDispChangeFailed = -1,
  kDispChangeBadMode = -2,
  kDispChangeNotUpdated = -3,
  kDispChangeBadFlags = -4,
  kDispChangeBadParam = -5,
};

// Where the window is on the screen and its outer size (game area plus menu strip).
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

// The widths of the frame the system draws around a window: borders, with the caption in
// the top one. A window is placed by its game area (WindowPlacement); where its frame must
// go (the screen's corner, the screen's centre), these say how far the area sits inside it.
struct FrameBorders {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const FrameBorders&) const = default;
};

// The window's three forms: a normal window with its menu strip above the 640×480 game
// area; exclusive full screen, covering a screen switched to another mode; desktop full
// screen, a borderless window over the whole desktop with the game stretched onto it.
enum class WindowForm { kWindowed, kExclusiveFullScreen, kDesktopFullScreen };

// The game window as the game sees it: a game area that shows the back buffer, a menu,
// modal dialogs and the screen modes it can take.
class Window {
 public:
  virtual ~Window() = default;
  // Shows the 640×480 back buffer in the game area (stretched when the area is larger).
  // False only when showing failed; once the window is closed there is nothing to show,
  // and presenting does nothing and returns true.
  virtual bool Present(const Picture& backBuffer) = 0;
  // Destroys the window; a kMsgDestroy message follows through the queue.
  virtual void Close() = 0;

  // What the window does with a message the game does not handle itself: a click on the
  // menu strip or Alt plus a menu mnemonic opens the menu (a chosen item arrives as a
  // kMsgCommand), kMsgClose closes the window.
  virtual void DefaultWindowProc(const Message& message) = 0;

  virtual void SetMenu(const ui::MenuModel& menu) = 0;
  virtual void SetIcon(const Picture& icon) = 0;
  virtual void Show() = 0;

  // The screen's current mode.
  virtual DisplayInfo CurrentDisplayMode() = 0;
  // Switches the screen to a mode for full screen use; a DisplayChangeResult.
  virtual int ChangeDisplayMode(int width, int height, int bitsPerPixel) = 0;
  // Gives the screen back its own mode (the one the game found at start).
  virtual void RestoreDisplayMode(const DisplayInfo& mode) = 0;

  virtual void SetForm(WindowForm form) = 0;
  virtual WindowForm Form() const = 0;
  virtual void Place(const WindowPlacement& placement) = 0;
  virtual WindowPlacement Placement() = 0;
  // The frame around the window as it is now: none in full screen, and none while the
  // system has not said (on Linux the window manager says once the window is shown).
  virtual FrameBorders Borders() = 0;

  // Runs a modal dialog over the game area until it ends; returns the id it ended with.
  // onClick is called at once for every click on a radio button, already checked.
  // An icon control shows the window's icon.
  virtual int RunDialog(const ui::DialogTemplate& dialog, const std::function<void(int controlId)>& onClick) = 0;
};

}  // namespace platform
