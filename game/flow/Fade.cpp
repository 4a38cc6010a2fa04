/*
 * Timed loops on the process clock. Each pass pumps messages, then either draws and presents a
 * frame or, with no draw function, sleeps towards the due time. The cross-fade and the plain wait
 * share that one loop, so a quit ends both early with false.
 */
#include "game/flow/Fade.h"

#include <cmath>

#include "game/flow/WaitUntil.h"
#include "platform/system/Clock.h"

namespace {

double SecondsSince(long startMs) { return static_cast<double>(platform::ClockMs() - startMs) / 1000.0; }

}  // namespace

bool RunFade(Game& game, double seconds, const std::function<void(int opacity)>& drawFrame) {
  const long start = platform::ClockMs();
  double t = 0;
  do {
    platform::Message message;
    if (!game.PumpMessages(message)) return false;
    t = SecondsSince(start);
    if (t > seconds) t = seconds;
    if (drawFrame) {
      // At 0.25 s of a 1 s fade, 63.75 is cut to 63. A zero or negative duration skips the
      // division and gives one frame at 255.
      const int opacity = seconds > 0 ? static_cast<int>(255.0 * t / seconds) : 255;
      drawFrame(opacity);
      game.Present();
    } else if (t < seconds) {
      WaitUntil(*game.services.queue, DueMs(start, seconds));
    }
  } while (t < seconds);
  return true;
}

bool WaitPumping(Game& game, double seconds) { return RunFade(game, seconds, nullptr); }

bool FadeBetween(Game& game, const Picture& from, const Picture& to) {
  Picture& screen = *game.backBuffer;
  return RunFade(game, 1.0, [&](int opacity) {
    // Covering the screen with `from` again wipes the last frame's blend, so opacities don't add
    // up.
    DrawPicture(from, screen, WholeRect(from), ScreenRect(), 255);
    DrawPicture(to, screen, WholeRect(to), ScreenRect(), opacity);
  });
}

void TakeSnapshot(const Picture& backBuffer, Picture& snapshot) {
  snapshot.Destroy();  // an empty target is made 32-bit at the source's size by the draw
  DrawPicture(backBuffer, snapshot, ScreenRect(), ScreenRect(), 255);
}
