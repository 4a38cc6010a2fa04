#pragma once
#include <cstdint>

#include "game/flow/Input.h"
#include "game/graphics/Pictures.h"

class Game;

// The continue menu's choice after a held direction: up selects continue (0), down gives
// up (1); an opposite direction held on the other device cancels, and up wins when both
// are held on the keyboard.
int8_t NextContinueChoice(int8_t choice, const InputState& input);
inline bool ContinueConfirmed(const InputState& input) { return input.enter || input.button1; }

// One option of the menu: which row of its picture, where, and how opaque.
struct MenuOptionDraw {
  Rect source;
  Rect dest;
  int alpha;
};
MenuOptionDraw ContinueOption(int8_t choice);
MenuOptionDraw GiveUpOption(int8_t choice);
void DrawContinueMenu(Picture& target, const Picture& continuePicture, const Picture& gameOverPicture, int8_t choice);

// The little marker a clear leaves behind: save/clear, the 32-bit value 100. Replaced
// whole; false (and nothing reported) when it cannot be written.
bool WriteClearMarker();

// Books a cleared run: points, the best-score table, save/sys and save/clear, then back
// to the logo with stage 1.
void BookClear(Game& game, int64_t score);
