/*
 * Plays each effect as a fixed run of frames from the shared effect sheet. Step looks up the
 * kind's row, size, length and fade, draws one frame and sets done after the last; the bomb flash
 * has its own timing in StepFlash. frame drives cell choice, fading and lifetime alike, so it
 * matters whether a line reads it before or after the increment.
 */
#include "game/stage/Effect.h"

#include "game/stage/ActorSheets.h"

namespace {

struct EffectLook {
  int sheetRow;     // y of the row in the effect sheet
  bool animated;    // ten frames across, else one cell
  int halfDivisor;  // the drawn half-size is width / halfDivisor (0: the full width)
  int length;       // frames shown
  int alphaStep;    // alpha = 255 − alphaStep × frame, after the increment
};

EffectLook LookOf(int kind) {
  switch (kind) {
    case kEffectExplosion: return {0, true, 4, 10, 0};
    case kEffectSpark: return {160, true, 8, 10, 0};
    case kEffectPuffLeft:
    case kEffectPuffRight: return {320, false, 16, 5, 51};
    case kEffectFlicker: return {480, false, 16, 3, 85};
    case kEffectBlast: return {640, true, 2, 10, 0};
    case kEffectBigExplosion: return {0, true, 1, 10, 0};
    default: return {0, false, 1, 0, 0};
  }
}

}  // namespace

Effect::Effect(Point position, int effectKind) : x(position.x), y(position.y), kind(effectKind) {}

void Effect::StepFlash(Picture& target) {
  int size;
  Rect source;
  if (frame == 0) {
    size = 160;
    source = MakeRect(0, 800, width, height + 800);
  } else {
    const int n = frame < 29 ? frame : 29;
    // Grows by 30 a tick, 300 at frame 10, and holds at 870 from frame 29 on.
    size = 30 * n;
    source = MakeRect(width, 800, 2 * width, height + 800);
  }
  const int left = (640 - size) / 2;
  const int top = (480 - size) / 2;
  const Rect dest = MakeRect(left, top, left + size, top + size);
  // Frames 30 to 34 raise fade from 1 to 5, so the alpha falls through 80, 64, 48, 32 and 16
  // before the flash ends.
  if (frame >= 30) fade += 1;
  frame += 1;
  if (frame == 35) done = true;
  DrawSheetCell(effectSheetRef, target, source, dest, 96 - 16 * fade);
}

bool Effect::Step(Picture& target) {
  if (done) return true;
  if (kind == kEffectBombFlash) {
    StepFlash(target);
    return true;
  }
  if (kind < 0 || kind > kEffectBigExplosion) return true;
  const EffectLook look = LookOf(kind);
  const int f = frame;
  const Rect source = look.animated ? MakeRect(width * f, look.sheetRow, width * (f + 1), height + look.sheetRow)
                                    : MakeRect(0, look.sheetRow, width, height + look.sheetRow);
  // The divisor must not be 0. For a spark, 160 / 8 = 20 each way from the centre gives 40×40.
  const int halfW = width / look.halfDivisor;
  const int halfH = height / look.halfDivisor;
  const Rect dest = MakeRect(static_cast<int>(x - halfW), static_cast<int>(y - halfH), static_cast<int>(halfW + x),
                             static_cast<int>(halfH + y));
  // The drift comes after dest is worked out, so it shows from the next tick.
  if (kind == kEffectPuffLeft) x -= 1.0;
  if (kind == kEffectPuffRight) x += 1.0;
  frame += 1;
  if (frame == look.length) done = true;
  DrawSheetCell(effectSheetRef, target, source, dest, 255 - look.alphaStep * frame);
  return true;
}
