#include <string>
#include <vector>

#include "game/flow/Fade.h"
#include "game/flow/TitleMenuInput.h"
#include "game/graphics/Text.h"
#include "game/story/StoryCommands.h"
#include "platform/system/RunObserver.h"
#include "platform/text/TextEncoding.h"

// Choices and jumps. A BRANCH line is followed by its choice lines ("<...>text;label;"); the
// player picks one and the script goes on after that label. All jumps go forward: a label
// that is not found further down ends the story.
namespace story {
namespace {

// There are places for five choices (only the first three have room to show).
constexpr int kMaxChoices = 5;

Rect ChoiceRect(int index) { return MakeRect(163, 348 + 40 * index, 601, 447); }

}  // namespace

bool Branch(Game& game, ScriptCommand command, StoryLayers& layers, std::FILE* script) {
  Picture& screen = *game.backBuffer;

  // A count above five reads five choice lines; a count below one is not a choice at all
  // and the line does nothing (the index arithmetic needs at least one choice).
  int count = ReadScriptInteger(command.firstArg);
  if (count < 1) return true;
  if (count > kMaxChoices) count = kMaxChoices;
  std::vector<ScriptCommand> choices;
  for (int i = 0; i < count; ++i) choices.push_back(ScriptParser::ReadCommand(script));
  int selected = 0;
  bool stickLatched = false;

  // The screen without the choices, then with all of them.
  Picture withoutChoices, withChoices;
  DrawStoryLayers(layers, screen, BackgroundPlacement::kFullScreen);
  TakeSnapshot(screen, withoutChoices);
  for (int i = 0; i < count; ++i) DrawTextWrapped(screen, ChoiceRect(i), choices[i].firstArg);
  TakeSnapshot(screen, withChoices);

  // The player must choose: message skip does not apply here.
  for (;;) {
    platform::Message message;
    if (!game.PumpMessages(message)) return false;
    if (IsSelectPress(message, game.services.joystick)) break;
    switch (ReadMenuMove(message, game.services.joystick, stickLatched)) {
      case MenuMove::kNext: selected = (selected + 1) % count; break;
      case MenuMove::kPrevious: selected = (selected + count - 1) % count; break;
      case MenuMove::kNone: break;
    }
    DrawPicture(withChoices, screen, ScreenRect(), ScreenRect(), 255);
    DrawTextBoxed(screen, ChoiceRect(selected), choices[selected].firstArg);
    game.Present();
  }

  // Go on after the chosen label; take the choices off the screen (not presented).
  platform::Report(platform::ChoiceMade{selected, platform::Cp932ToUtf8(choices[selected].secondArg)});
  SkipToLabel(script, choices[selected].secondArg);
  DrawPicture(withoutChoices, screen, ScreenRect(), ScreenRect(), 255);
  return true;
}

bool Goto(ScriptCommand command, std::FILE* script) {
  SkipToLabel(script, command.firstArg);
  return true;
}

}  // namespace story
