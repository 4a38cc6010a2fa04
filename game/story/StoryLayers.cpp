/*
 * Places the layers of a story screen and paints them from back to front onto a target picture.
 * DrawStoryLayers puts down the background and leaves the rest to DrawUpperLayers, which can also
 * run alone over a background drawn some other way.
 */
#include "game/story/StoryLayers.h"

namespace {

Rect At(int x, int y, const Picture& picture) { return MakeRect(x, y, x + picture.Width(), y + picture.Height()); }
Rect Whole(const Picture& picture) { return MakeRect(0, 0, picture.Width(), picture.Height()); }

}  // namespace

void StoryLayers::Destroy() {
  background.Destroy();
  miniChara.Destroy();
  chara.Destroy();
  messageWindow.Destroy();
}

Rect BackgroundRect(const Picture& background) { return Whole(background); }
// A 400×300 portrait lands at (120, 90); one wider than 640 gets a negative left edge.
Rect CharaRect(const Picture& chara) { return At((640 - chara.Width()) / 2, (480 - chara.Height()) / 2, chara); }
Rect MessageWindowRect(const Picture& messageWindow) { return At(0, 290, messageWindow); }
Rect MiniCharaRect(const Picture& miniChara) { return At(28, 341, miniChara); }

void DrawUpperLayers(StoryLayers& layers, Picture& target) {
  // DrawPicture skips empty layers by itself (it draws nothing for an empty source).
  DrawPicture(layers.chara, target, Whole(layers.chara), CharaRect(layers.chara), 255);
  // Drawn after the portrait so that it covers it, and before the small portrait, which would
  // otherwise vanish behind it.
  DrawPicture(layers.messageWindow, target, Whole(layers.messageWindow), MessageWindowRect(layers.messageWindow), 255);
  DrawPicture(layers.miniChara, target, Whole(layers.miniChara), MiniCharaRect(layers.miniChara), 255);
}

void DrawStoryLayers(StoryLayers& layers, Picture& target, BackgroundPlacement placement) {
  const Rect backgroundRect =
      placement == BackgroundPlacement::kFullScreen ? MakeRect(0, 0, 640, 480) : BackgroundRect(layers.background);
  // One rectangle serves as both source and destination, so nothing is scaled.
  DrawPicture(layers.background, target, backgroundRect, backgroundRect, 255);
  DrawUpperLayers(layers, target);
}
