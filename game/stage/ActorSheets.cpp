/*
 * Holds the two shared sheet pointers, null until set, and draws cells from them.
 */
#include "game/stage/ActorSheets.h"

Picture* shotSheetRef = nullptr;
Picture* effectSheetRef = nullptr;

void DrawSheetCell(const Picture* sheet, Picture& target, const Rect& source, const Rect& dest, int alpha) {
  if (sheet) DrawPicture(*sheet, target, source, dest, alpha);
}
