#include "game/flow/Fade.h"
#include "game/story/StoryCommands.h"

// The picture commands: each changes one layer, and the ones that show something redraw the
// screen with a one-second fade from a snapshot of what was there.
namespace story {

bool Title(Game& game, ScriptCommand command) {
  Picture& screen = *game.backBuffer;
  Picture full, title, snapshot, black;

  // Both pictures must be there.
  black.Create(640, 480, 32);
  if (!LoadPicture(command.firstArg, full)) return false;
  if (!LoadPicture(command.secondArg, title)) return false;

  // Fade to the full-screen picture.
  TakeSnapshot(screen, snapshot);
  if (!RunFade(game, 1.0, [&](int opacity) {
        DrawPicture(snapshot, screen, ScreenRect(), ScreenRect(), 255);
        DrawPicture(full, screen, ScreenRect(), ScreenRect(), opacity);
      }))
    return false;

  // Fade the title in over it, unscaled and centred.
  const int left = (640 - title.Width()) / 2;
  const int top = (480 - title.Height()) / 2;
  const Rect titleRect = MakeRect(left, top, left + title.Width(), top + title.Height());
  if (!RunFade(game, 1.0, [&](int opacity) {
        DrawPicture(full, screen, ScreenRect(), ScreenRect(), 255);
        DrawPicture(title, screen, WholeRect(title), titleRect, opacity);
      }))
    return false;

  // Hold for two seconds.
  if (!WaitPumping(game, 2.0)) return false;

  // Fade to black.
  TakeSnapshot(screen, snapshot);
  FillPicture(black, 0x000000);
  if (!RunFade(game, 1.0, [&](int opacity) {
        DrawPicture(snapshot, screen, ScreenRect(), ScreenRect(), 255);
        DrawPicture(black, screen, ScreenRect(), ScreenRect(), opacity);
      }))
    return false;
  return true;
}

bool Back(Game& game, ScriptCommand command, StoryLayers& layers) {
  Picture& screen = *game.backBuffer;
  // The old background is gone even when the new one cannot be loaded.
  layers.background.Destroy();
  if (!LoadPicture(command.firstArg, layers.background)) return false;

  // Fade the new background in under the layers above it.
  Picture snapshot;
  TakeSnapshot(screen, snapshot);
  const Rect backgroundRect = BackgroundRect(layers.background);
  return RunFade(game, 1.0, [&](int opacity) {
    DrawPicture(snapshot, screen, backgroundRect, backgroundRect, 255);
    DrawPicture(layers.background, screen, backgroundRect, backgroundRect, opacity);
    DrawUpperLayers(layers, screen);
  });
}

bool BackClear(ScriptCommand, StoryLayers& layers) {
  if (layers.background.IsNull()) layers.background.Create(640, 480, 32);
  FillPicture(layers.background, 0x000000);
  return true;  // shows at the next command that redraws the layers
}

bool Chara(Game& game, ScriptCommand command, StoryLayers& layers) {
  Picture& screen = *game.backBuffer;
  // The old portrait is gone even when the new one cannot be loaded.
  layers.chara.Destroy();
  if (!LoadPicture(command.firstArg, layers.chara)) return false;

  // Fade the portrait in. The background is redrawn whole, so the old portrait is gone from the first frame.
  Picture snapshot;
  TakeSnapshot(screen, snapshot);
  const Rect backgroundRect = BackgroundRect(layers.background);
  const Rect charaRect = CharaRect(layers.chara);
  return RunFade(game, 1.0, [&](int opacity) {
    DrawPicture(snapshot, screen, backgroundRect, backgroundRect, 255);
    DrawPicture(layers.background, screen, backgroundRect, backgroundRect, 255);
    DrawPicture(layers.chara, screen, WholeRect(layers.chara), charaRect, opacity);
    DrawPicture(layers.messageWindow, screen, WholeRect(layers.messageWindow), MessageWindowRect(layers.messageWindow),
                255);
    DrawPicture(layers.miniChara, screen, WholeRect(layers.miniChara), MiniCharaRect(layers.miniChara), 255);
  });
}

bool CharaClear(ScriptCommand, StoryLayers& layers) {
  layers.chara.Destroy();
  return true;
}

bool MiniChara(Game& game, ScriptCommand command, StoryLayers& layers) {
  // The old small portrait is gone even when the new one cannot be loaded.
  layers.miniChara.Destroy();
  if (!LoadPicture(command.firstArg, layers.miniChara)) return false;
  // Shown at once, without a fade.
  platform::Message message;
  if (!game.PumpMessages(message)) return false;
  DrawStoryLayers(layers, *game.backBuffer);
  game.Present();
  return true;
}

bool MiniCharaClear(ScriptCommand, StoryLayers& layers) {
  layers.miniChara.Destroy();
  return true;
}

bool Sleep(Game& game, ScriptCommand command) {
  return WaitPumping(game, ReadScriptDecimal(command.firstArg));
}

bool BlackOut(Game& game, ScriptCommand, StoryLayers& layers) {
  Picture& screen = *game.backBuffer;
  Picture snapshot, black;
  TakeSnapshot(screen, snapshot);
  black.Create(640, 480, 32);
  FillPicture(black, 0x000000);

  // The picture under the portraits and the message window goes black; they stay.
  const Rect backgroundRect = BackgroundRect(layers.background);
  return RunFade(game, 1.0, [&](int opacity) {
    if (!layers.background.IsNull()) {
      DrawPicture(snapshot, screen, backgroundRect, backgroundRect, 255);
      DrawPicture(black, screen, backgroundRect, backgroundRect, opacity);
    }
    DrawUpperLayers(layers, screen);
  });
}

}  // namespace story
