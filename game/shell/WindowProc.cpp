#include "game/flow/Game.h"
#include "game/resources/Resources.h"

// What a dispatched message does to the game window.
void Game::HandleWindowMessage(const platform::Message& m) {
  switch (m.id) {
    case platform::kMsgCommand:
      switch (static_cast<int>(m.wParam & 0xFFFF)) {
        case kCmdExit:
          if (window) window->Close();
          break;
        case kCmdMessageSkip:
          messageSkip = !messageSkip;
          break;
        default:
          break;
      }
      break;
    case platform::kMsgPaint:
      if (window && backBuffer && !backBuffer->IsNull()) window->Present(*backBuffer);
      break;
    case platform::kMsgDestroy:
      if (services.joystick) services.joystick->Release();
      services.queue->PostQuit(0);
      break;
    default:
      break;
  }
}
