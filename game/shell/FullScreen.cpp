#include "game/shell/FullScreen.h"

#include "game/flow/Game.h"
#include "game/resources/Texts.h"
#include "platform/messages/MessageBox.h"

namespace {

// Back to a normal window with its menu, its frame at the top-left corner of the screen
// so that the caption can be grabbed, then the desktop mode is applied once more and given back.
void BackToWindow(Game& game) {
  platform::Window& window = *game.window;
  window.SetForm(platform::WindowForm::kWindowed);
  // The frame is known once the window has it back; the game area sits that far inside.
  const platform::FrameBorders frame = window.Borders();
  platform::WindowPlacement placement = game.windowedPlacement;
  placement.x += frame.left;
  placement.y += frame.top;
  window.Place(placement);
  const platform::DisplayInfo& saved = game.displayMode.savedMode;
  game.displayMode.Change(saved.width, saved.height, saved.bitsPerPixel);
  game.displayMode.Restore();
}

}  // namespace

void EnterFullScreen1(Game& game) {
  if (!game.window) return;
  if (!game.displayMode.Change(640, 480, game.settings.colourDepth)) {
    platform::ShowMessage(Sjis("FullScreen処理に失敗しました。"));
    return;
  }
  game.window->SetForm(platform::WindowForm::kExclusiveFullScreen);
  game.fullScreen1On = true;
}

void LeaveFullScreen1(Game& game) {
  if (!game.window) return;
  game.displayMode.Restore();
  BackToWindow(game);
  game.fullScreen1On = false;
}

void EnterFullScreen2(Game& game) {
  if (!game.window) return;
  game.window->SetForm(platform::WindowForm::kDesktopFullScreen);
  game.fullScreen2On = true;
}

void LeaveFullScreen2(Game& game) {
  if (!game.window) return;
  BackToWindow(game);
  game.fullScreen2On = false;
}
