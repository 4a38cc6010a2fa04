#include "game/flow/Fade.h"
#include "game/flow/Game.h"
#include "game/flow/TitleMenuInput.h"
#include "platform/system/Clock.h"

namespace {

constexpr double kScrollSeconds = 100.0;
constexpr double kScrollPixelsPerSecond = 12.8;  // 1280 pixels over the whole scroll

}  // namespace

// A background fades in, the prologue text scrolls up over it (Enter or button 1 cuts it
// short), the screen fades to black and the story begins. Missing pictures are simply not
// drawn; the timing stays the same.
bool Game::PrologueScene() {
  Picture& screen = *backBuffer;
  Picture snapshot, background, text, black;

  // The screen as it is, the prologue's pictures, and black for the end.
  TakeSnapshot(screen, snapshot);
  LoadPicture("pict\\prologue.png", text);
  LoadPicture("pict\\prologue_back.png", background);
  black.Create(640, 480, 32);

  // Fade the background in over whatever was on screen.
  if (!RunFade(*this, 1.0, [&](int opacity) {
        DrawPicture(snapshot, screen, ScreenRect(), ScreenRect(), 255);
        DrawPicture(background, screen, ScreenRect(), ScreenRect(), opacity);
      }))
    return false;

  // Scroll the text up from just below the screen.
  const long scrollStart = platform::ClockMs();
  double t = 0;
  do {
    platform::Message message;
    if (!PumpMessages(message)) return false;
    if (IsSelectPress(message, services.joystick)) break;
    t = static_cast<double>(platform::ClockMs() - scrollStart) / 1000.0;
    if (t > kScrollSeconds) t = kScrollSeconds;
    const int d = static_cast<int>(kScrollPixelsPerSecond * t);
    DrawPicture(background, screen, ScreenRect(), ScreenRect(), 255);
    DrawPicture(text, screen, WholeRect(text), MakeRect(0, 480 - d, 640, 480 + text.Height() - d), 255);
    Present();
  } while (t < kScrollSeconds);

  // Fade from the last scroll frame to black.
  TakeSnapshot(screen, snapshot);
  FillPicture(black, 0x000000);
  if (!FadeBetween(*this, snapshot, black)) return false;

  // On to the story.
  scene = kSceneStory;
  snapshot.Destroy();
  background.Destroy();
  text.Destroy();
  black.Destroy();
  return true;
}
