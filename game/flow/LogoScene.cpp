#include "game/flow/Fade.h"
#include "game/flow/Game.h"
#include "game/flow/TitleMenuInput.h"
#include <cmath>

#include "game/flow/WaitUntil.h"
#include "platform/system/Clock.h"

namespace {

constexpr double kHoldSeconds = 3.0;

}  // namespace

// The maker's logo fades in from black, holds (Enter or button 1 cuts the hold short), fades
// to black, and the title picture fades in; then the title menu takes over. The fades
// themselves cannot be skipped.
bool Game::LogoScene() {
  Picture& screen = *backBuffer;
  Picture logo, title, snapshot, black;

  // A black picture for the fade-out; start from a black screen.
  black.Create(640, 480, 32);
  FillPicture(screen, 0x000000);

  // Without the logo there is nothing to show: end the game.
  if (!LoadPicture("pict\\hexalith.png", logo)) return false;

  // Fade from the screen to the logo.
  TakeSnapshot(screen, snapshot);
  if (!FadeBetween(*this, snapshot, logo)) return false;

  // Hold the logo; nothing is drawn meanwhile.
  const long holdStart = platform::ClockMs();
  double t = 0;
  do {
    platform::Message message;
    if (!PumpMessages(message)) return false;
    if (IsSelectPress(message, services.joystick)) break;
    t = static_cast<double>(platform::ClockMs() - holdStart) / 1000.0;
    if (t > kHoldSeconds) t = kHoldSeconds;
    if (t < kHoldSeconds) WaitUntil(*services.queue, holdStart + std::lround(kHoldSeconds * 1000));
  } while (t < kHoldSeconds);

  // Fade from the logo to black.
  TakeSnapshot(screen, snapshot);
  FillPicture(black, 0x000000);
  if (!FadeBetween(*this, snapshot, black)) return false;

  // Without the title picture, run the whole logo sequence again.
  TakeSnapshot(screen, snapshot);
  if (!LoadPicture("pict\\title.png", title)) return true;

  // Fade the title in and hand over to the menu.
  if (!FadeBetween(*this, snapshot, title)) return false;
  logo.Destroy();
  title.Destroy();
  snapshot.Destroy();
  black.Destroy();
  scene = kSceneTitle;
  return true;
}
