/*
 * Turns held input into a menu choice, draws the two options, and on a clear settles the run into
 * the game's state. The menu functions keep nothing themselves: the choice is passed in and the
 * new one returned. BookClear adds the points before it saves and reports them, then points the
 * game at the logo.
 */
#include "game/stage/ContinueAndClear.h"

#include <string>

#include "game/flow/Game.h"
#include "game/stage/ResultTally.h"
#include "platform/system/RunObserver.h"
#include "platform/system/SaveFile.h"
#include "platform/system/SaveFolder.h"

int8_t NextContinueChoice(int8_t choice, const InputState& in) {
  if (in.up || in.joyUp) {
    // Keyboard up with joystick down makes up equal joyDown and joyUp equal down, so neither test
    // passes and the choice stays as it was.
    if (in.up != in.joyDown || in.joyUp != in.down) return 0;
  } else if (in.down || in.joyDown) {
    if (in.down != in.joyUp || in.joyDown != in.up) return 1;
  }
  return choice;
}

MenuOptionDraw ContinueOption(int8_t choice) {
  const bool selected = choice == 0;
  return {selected ? MakeRect(0, 50, 250, 100) : MakeRect(0, 0, 250, 50), MakeRect(195, 190, 445, 240),
          selected ? 255 : 100};
}

MenuOptionDraw GiveUpOption(int8_t choice) {
  const bool selected = choice == 1;
  return {selected ? MakeRect(0, 50, 250, 100) : MakeRect(0, 0, 250, 50), MakeRect(195, 240, 445, 290),
          selected ? 255 : 100};
}

void DrawContinueMenu(Picture& target, const Picture& continuePicture, const Picture& gameOverPicture,
                      int8_t choice) {
  const MenuOptionDraw c = ContinueOption(choice);
  DrawPicture(continuePicture, target, c.source, c.dest, c.alpha);
  const MenuOptionDraw g = GiveUpOption(choice);
  DrawPicture(gameOverPicture, target, g.source, g.dest, g.alpha);
}

bool WriteClearMarker() {
  const uint8_t bytes[4] = {100, 0, 0, 0};  // 100, little-endian
  return platform::SaveFile(platform::SavePath("clear"), bytes);
}

void BookClear(Game& game, int64_t score) {
  // The gain is added as a 32-bit count; wrap rather than overflow.
  game.settings.points = static_cast<int32_t>(static_cast<uint32_t>(game.settings.points) +
                                              static_cast<uint32_t>(PointsForScore(score)));
  game.RecordHighScore(score);
  game.settings.Save();
  // The result is dropped, so a marker that cannot be written does not stop the return to the
  // logo.
  WriteClearMarker();
  platform::Report(platform::StageCleared{score, game.settings.points});
  game.scene = kSceneLogo;
  game.stage = 1;
}
