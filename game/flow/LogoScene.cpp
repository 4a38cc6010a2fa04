#include "game/flow/Fade.h"
#include "game/flow/Game.h"
#include "game/flow/TitleMenuInput.h"
#include "platform/Clock.h"

namespace {

constexpr double kHoldSeconds = 3.0;

}  // namespace

// The maker's logo fades in from black, holds (Enter or button 1 cuts the hold short), fades
// to black, and the title picture fades in; then the title menu takes over. The fades
// themselves cannot be skipped.
bool Game::LogoScene() {
  Picture& screen = *backBuffer;
  Picture logo, title, snapshot, black;

  // 1. A black picture for the fade-out; start from a black screen.
  black.Create(640, 480, 32);
  FillPicture(screen, 0x000000);

  // 2. Without the logo there is nothing to show: end the game.
  if (!LoadPicture("pict\\hexalith.png", logo)) return false;

  // 3-4. Fade from the screen to the logo.
  TakeSnapshot(screen, snapshot);
  if (!FadeBetween(*this, snapshot, logo)) return false;

  // 5. Hold the logo; nothing is drawn meanwhile.
  const long holdStart = platform::ClockMs();
  double t = 0;
  do {
    platform::Message message;
    if (!PumpMessages(message)) return false;
    if (IsSelectPress(message, services.joystick)) break;
    t = static_cast<double>(platform::ClockMs() - holdStart) / 1000.0;
    if (t > kHoldSeconds) t = kHoldSeconds;
  } while (t < kHoldSeconds);

  // 6-7. Fade from the logo to black.
  TakeSnapshot(screen, snapshot);
  FillPicture(black, 0x000000);
  if (!FadeBetween(*this, snapshot, black)) return false;

  // 8. Without the title picture, run the whole logo sequence again.
  TakeSnapshot(screen, snapshot);
  if (!LoadPicture("pict\\title.png", title)) return true;

  // 9-10. Fade the title in and hand over to the menu.
  if (!FadeBetween(*this, snapshot, title)) return false;
  logo.Destroy();
  title.Destroy();
  snapshot.Destroy();
  black.Destroy();
  scene = kSceneTitle;
  return true;
}
