#pragma once
#include <string>

#include "platform/picture/Picture.h"

namespace platform::replay {

// The mark a watched replay wears, so nobody takes it for a game being played: "REPLAY" and
// the speed ("REPLAY 4X", "REPLAY PAUSE") in the top right corner, in a small letter set of
// its own. It is drawn over the copy of a frame that is shown, never over the game's frame.
std::string ReplayMarkText(int speed, bool paused);
void DrawReplayMark(Picture& shown, const std::string& text);

}  // namespace platform::replay
