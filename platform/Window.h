#pragma once
#include "platform/Picture.h"

namespace platform {

// The game window as the game sees it: a 640×480 game area that shows the back buffer.
// The shell's own services (menu, dialogs, full screen) are added by the shell layer.
class Window {
 public:
  virtual ~Window() = default;
  // Shows the 640×480 back buffer in the game area (stretched in desktop full screen).
  virtual bool Present(const Picture& backBuffer) = 0;
  // Destroys the window; a kMsgDestroy message follows through the queue.
  virtual void Close() = 0;
};

}  // namespace platform
