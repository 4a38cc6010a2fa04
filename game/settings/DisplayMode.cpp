/*
 * Changes the screen's mode for the game and brings the former one back. The constructor remembers
 * the mode it finds, a successful Change marks it as changed, and Restore, which the destructor
 * also calls, acts only on that mark.
 */
#include "game/settings/DisplayMode.h"

#include "platform/messages/MessageBox.h"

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

}  // namespace

// The window is used again by the destructor, so it must outlive this object; null turns mode
// changes off.
DisplayMode::DisplayMode(platform::Window* window) : window_(window) { Query(); }

DisplayMode::~DisplayMode() { Restore(); }

void DisplayMode::Query() {
  // Overwrites the mode Restore returns to, so a call after Change would lose the former one.
  if (window_) savedMode = window_->CurrentDisplayMode();
}

bool DisplayMode::Change(int width, int height, int bitsPerPixel) {
  if (!window_) return false;
  const int result = window_->ChangeDisplayMode(width, height, bitsPerPixel);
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
  // Cleared so that a second Restore, such as the destructor's, does nothing.
  changed = false;
}
