#pragma once
#include "game/graphics/Pictures.h"
#include "game/stage/Point.h"

// Something that is only shown: an explosion, a hit spark, an exhaust puff, the bomb's
// flash. It never collides; the stage removes it once `done` is set.
struct Effect {
  Effect(Point position, int kind);

  // Advances one tick and draws into the target; nothing at all once done.
  bool Step(Picture& target);
  bool IsDone() const { return done; }

  double x = 0.0;  // centre
  double y = 0.0;
  int width = 160;  // one cell of the effect sheet
  int height = 160;
  int kind = 0;
  bool done = false;
  int frame = 0;
  int fade = 0;

 private:
  void StepFlash(Picture& target);
};

enum EffectKind : int {
  kEffectExplosion = 0,    // 80×80, ten frames
  kEffectSpark = 1,        // 40×40, ten frames
  kEffectPuffLeft = 2,     // 20×20 puff drifting left (the ship's exhaust)
  kEffectPuffRight = 3,    // 20×20 puff drifting right (enemy exhaust)
  kEffectFlicker = 4,      // 20×20, three frames
  kEffectBlast = 5,        // 160×160, ten frames
  kEffectBigExplosion = 6, // 320×320, ten frames (the boss)
  kEffectBombFlash = 7,    // screen-centred flash of the bomb
};
