#include "game/flow/Fade.h"
#include "game/flow/TitleMenuInput.h"
#include "game/graphics/Text.h"
#include "game/story/StoryCommands.h"
#include "platform/system/Clock.h"

// One page of dialogue: the speaker's name and the text in the message window, with a
// next-page mark that blinks (half a second on, half off) until the player goes on.
namespace story {
namespace {

const Rect kNameRect{37, 301, 132, 329};
const Rect kTextRect{163, 348, 601, 447};
constexpr int kMarkX = 580;
constexpr int kMarkY = 427;

}  // namespace

bool Talk(Game& game, ScriptCommand command, StoryLayers& layers) {
  Picture& screen = *game.backBuffer;
  Picture mark, withoutText, withText;

  // Without the next-page mark the story cannot go on.
  if (!LoadPicture("pict\\next.png", mark)) return false;

  // The screen without the page's text, then with it.
  DrawStoryLayers(layers, screen, BackgroundPlacement::kFullScreen);
  TakeSnapshot(screen, withoutText);
  DrawTextCentered(screen, kNameRect, command.firstArg);
  DrawTextWrapped(screen, kTextRect, command.secondArg);
  TakeSnapshot(screen, withText);

  // Every page needs a fresh press: auto-repeat does not close it.
  const Rect markRect = MakeRect(kMarkX, kMarkY, kMarkX + mark.Width(), kMarkY + mark.Height());
  long start = platform::ClockMs();
  bool open = true;
  while (open) {
    platform::Message message;
    if (!game.PumpMessages(message)) return false;
    if (IsSelectPress(message, game.services.joystick)) open = false;
    const long now = platform::ClockMs();
    const double t = static_cast<double>(now - start) / 1000.0;
    if (t < 0.5) {
      DrawPicture(withText, screen, ScreenRect(), ScreenRect(), 255);
      DrawPicture(mark, screen, WholeRect(mark), markRect, 255);
    } else if (t < 1.0) {
      DrawPicture(withText, screen, ScreenRect(), ScreenRect(), 255);
    } else {
      start = now;  // the blink starts over; this pass draws nothing
    }
    game.Present();
    if (game.messageSkip) open = false;
  }

  // Take the text away again (shown by whatever is presented next).
  DrawPicture(withoutText, screen, ScreenRect(), ScreenRect(), 255);
  return true;
}

}  // namespace story
