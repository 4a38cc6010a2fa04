#include "game/flow/Game.h"
#include "game/resources/Resources.h"
#include "game/shell/FullScreen.h"
#include "game/shell/ShellResources.h"

namespace {

void RunDisplaySettings(Game& game) {
  // A click on a depth stores it and writes save\sys at once; OK or Cancel only close.
  game.window->RunDialog(DisplaySettingsDialog(game.settings.colourDepth), [&game](int id) {
    switch (id) {
      case kRadio16Bit: game.SetColourDepth(16); break;
      case kRadio24Bit: game.SetColourDepth(24); break;
      case kRadio32Bit: game.SetColourDepth(32); break;
      default: break;
    }
  });
}

}  // namespace

// The window procedure: what a dispatched message does to the game window. Menu commands
// arrive here from the pump, so they take effect between two frames of the running scene.
void Game::HandleWindowMessage(const platform::Message& m) {
  switch (m.id) {
    case platform::kMsgTimer:
      // The one-shot start: the whole game runs inside this message; when it is over the
      // program's loop is told to end, so everything is torn down in the normal order.
      if (static_cast<int>(m.wParam) == kStartTimerId) {
        Run(BackBuffer());
        services.queue->PostQuit(0);
      }
      return;
    case platform::kMsgCommand:
      switch (static_cast<int>(m.wParam & 0xFFFF)) {
        case kCmdAbout:
          if (window) window->RunDialog(AboutDialog(), nullptr);
          return;
        case kCmdExit:
          if (window) window->Close();
          return;
        case kCmdMessageSkip:
          messageSkip = !messageSkip;
          return;
        case kCmdFullScreen1:
          if (fullScreen2On) return;
          if (fullScreen1On) LeaveFullScreen1(*this);
          else EnterFullScreen1(*this);
          return;
        case kCmdFullScreen2:
          if (fullScreen1On) return;
          if (fullScreen2On) LeaveFullScreen2(*this);
          else EnterFullScreen2(*this);
          return;
        case kCmdDisplaySettings:
          if (window) RunDisplaySettings(*this);
          return;
        default:
          break;
      }
      break;
    case platform::kMsgPaint: {
      const Picture& picture = backBuffer ? *backBuffer : BackBuffer();
      if (window && !picture.IsNull()) window->Present(picture);
      return;
    }
    case platform::kMsgDestroy:
      if (services.joystick) services.joystick->Release();
      services.queue->PostQuit(0);
      return;
    default:
      break;
  }
  if (window) window->DefaultWindowProc(m);
}
