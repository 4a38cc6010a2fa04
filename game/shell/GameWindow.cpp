#include "game/shell/GameWindow.h"

#include "game/flow/Game.h"
#include "game/resources/Texts.h"
#include "platform/messages/MessageBox.h"

bool SetUpGameWindow(Game& game, platform::InstanceLock& lock, const std::string& saveFolder) {
  platform::Window& window = *game.window;
  switch (lock.Acquire("UniqueName", saveFolder)) {
    case platform::InstanceLock::Result::kAcquired:
      break;
    case platform::InstanceLock::Result::kHeldElsewhere:
      platform::ShowMessage(Sjis(
          "KESTRANはすでに起動されています。本ゲームは多重起動には対応しておりませんので、強制終了させていただきます。"));
      return false;
    case platform::InstanceLock::Result::kFailed:
      // A full disk, a folder the player may not write, something else under the lock's name:
      // the game could neither guard its records nor keep them, and says so.
      platform::ShowMessage(Sjis("記録を保存するフォルダ（save）を使えないため、KESTRANを起動できません。"
                                 "フォルダに書き込めるか、ディスクに空きがあるか確かめてください。"));
      return false;
  }

  // The frame centred on the screen, caption included; the game area is 640×480 whatever
  // the frame around it.
  platform::WindowPlacement placement = window.Placement();
  const platform::FrameBorders frame = window.Borders();
  const platform::DisplayInfo screen = window.CurrentDisplayMode();
  placement.x = (screen.width - (frame.left + placement.width + frame.right)) / 2 + frame.left;
  placement.y = (screen.height - (frame.top + placement.height + frame.bottom)) / 2 + frame.top;
  window.Place(placement);

  if (!game.services.joystick || !game.services.joystick->Capture()) game.joystickEnabled = false;

  Picture& backBuffer = BackBuffer();
  if (!backBuffer.IsNull()) backBuffer.Destroy();
  backBuffer.Create(640, 480, 24);
  FillPicture(backBuffer, 0);

  // Leaving a full screen puts the window's frame at the top-left corner, not back in the centre.
  game.windowedPlacement = platform::WindowPlacement{0, 0, placement.width, placement.height};
  game.fullScreen1On = false;
  window.Show();
  return true;
}

int RunWindowLoop(Game& game) {
  platform::Message message;
  while (game.PumpMessages(message)) game.services.queue->WaitFor(1000);
  return static_cast<int>(message.wParam);
}
