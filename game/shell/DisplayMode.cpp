/*
 * Changes the screen's mode and gives the saved one back, and moves the game window into and out
 * of its two full-screen forms. The constructor saves the current mode, a successful Change raises
 * the changed flag, and Restore acts only while that flag is up, so a repeated call or the
 * destructor does nothing further. The Enter and Leave functions return at once without a window,
 * and update the game's own full-screen flags only after the window work.
 */
#include "game/shell/DisplayMode.h"

#include "game/flow/Game.h"
#include "game/resources/Texts.h"
#include "platform/MessageBox.h"

namespace {

// The player is told the result's own name; other failure values pass silently.
void ReportChangeResult(int result) {
  const char* text = nullptr;
  switch (result) {
    case platform::kDispChangeRestart: text = "DISP_CHANGE_RESTART"; break;
    case platform::kDispChangeBadFlags: text = "DISP_CHANGE_BADFLAGS"; break;
    case platform::kDispChangeBadParam: text = "DISP_CHANGE_BADPARAM"; break;
    case platform::kDispChangeFailed: text = "DISP_CHANGE_FAILED"; break;
    case platform::kDispChangeBadMode: text = "DISP_CHANGE_BADMODE"; break;
    case platform::kDispChangeNotUpdated: text = "DISP_CHANGE_NOTUPDATED"; break;
    default: break;
  }
  if (text) platform::ShowMessage(text);
}

// Back to a normal window with its menu, at the top-left corner of the screen, then the
// desktop mode is applied once more and given back.
void BackToWindow(Game& game) {
  platform::Window& window = *game.window;
  window.SetForm(platform::WindowForm::kWindowed);
  window.Place(game.windowedPlacement);
  // Coming from the desktop form no change is in force, and Restore alone would do nothing; a
  // successful Change to the saved mode raises the flag that lets Restore run.
  const platform::DisplayInfo& saved = game.displayMode.savedMode;
  game.displayMode.Change(saved.width, saved.height, saved.bitsPerPixel);
  game.displayMode.Restore();
}

}  // namespace

DisplayMode::DisplayMode(platform::Window* window) : window_(window) { Query(); }

DisplayMode::~DisplayMode() { Restore(); }

void DisplayMode::Query() {
  if (window_) savedMode = window_->CurrentDisplayMode();
}

bool DisplayMode::Change(int width, int height, int bitsPerPixel) {
  if (!window_) return false;
  const int result = window_->ChangeDisplayMode(width, height, bitsPerPixel);
  // A refusal leaves the flag as it was, so an earlier change that is still in force will be given
  // back later.
  if (result == platform::kDispChangeSuccessful) {
    changed = true;
    return true;
  }
  ReportChangeResult(result);
  return false;
}

void DisplayMode::Restore() {
  if (!changed) return;
  if (window_) window_->RestoreDisplayMode(savedMode);
  changed = false;
}

void EnterFullScreen1(Game& game) {
  if (!game.window) return;
  // The mode is switched before the window is touched, so a refusal leaves the window's form and
  // fullScreen1On unchanged. For a result that ReportChangeResult knows, the player sees its name
  // first and then this message.
  if (!game.displayMode.Change(640, 480, game.settings.colourDepth)) {
    platform::ShowMessage(Sjis("FullScreen処理に失敗しました。"));
    return;
  }
  game.window->SetForm(platform::WindowForm::kExclusiveFullScreen);
  game.fullScreen1On = true;
}

void LeaveFullScreen1(Game& game) {
  if (!game.window) return;
  // Gives the mode back while the window still has its full-screen form; BackToWindow then applies
  // and restores it a second time.
  game.displayMode.Restore();
  BackToWindow(game);
  game.fullScreen1On = false;
}

void EnterFullScreen2(Game& game) {
  if (!game.window) return;
  // The screen's mode is not changed here, so there is no refusal to handle.
  game.window->SetForm(platform::WindowForm::kDesktopFullScreen);
  game.fullScreen2On = true;
}

void LeaveFullScreen2(Game& game) {
  if (!game.window) return;
  BackToWindow(game);
  game.fullScreen2On = false;
}
