#pragma once
#include "game/graphics/Pictures.h"

// The shot and effect sprite sheets, lent by the running stage to every Bullet and Effect
// so the records need no picture of their own. Null (or an empty picture) draws nothing.
extern Picture* shotSheetRef;
extern Picture* effectSheetRef;

// Draws `source` of a sheet into the target when the sheet is there.
void DrawSheetCell(const Picture* sheet, Picture& target, const Rect& source, const Rect& dest, int alpha);
