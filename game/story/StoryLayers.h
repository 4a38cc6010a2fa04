#pragma once
#include "game/graphics/Pictures.h"

// The four pictures a story screen is built from, owned by the story scene for its whole
// run. Each is drawn unscaled; an empty layer is skipped.
struct StoryLayers {
  Picture background;     // at (0, 0); black at the start of a story
  Picture miniChara;      // the small portrait inside the message window, at (28, 341)
  Picture chara;          // the character portrait, centred on the screen
  Picture messageWindow;  // pict\message.png at (0, 290)

  void Destroy();
};

// Where each layer goes on the 640×480 screen.
Rect BackgroundRect(const Picture& background);  // its own size, at (0, 0)
Rect CharaRect(const Picture& chara);            // centred, truncating
Rect MessageWindowRect(const Picture& messageWindow);
Rect MiniCharaRect(const Picture& miniChara);

// How the background goes through: at its own size (the picture commands), or through the
// fixed full-screen rectangle (the dialogue and the choices).
enum class BackgroundPlacement { kOwnSize, kFullScreen };

// Redraws the screen from the layers: background, chara, message window, small portrait,
// each at 255.
void DrawStoryLayers(StoryLayers& layers, Picture& target,
                     BackgroundPlacement placement = BackgroundPlacement::kOwnSize);

// The layers above the background (chara, message window, small portrait) at 255: the
// part of the screen a background fade leaves standing.
void DrawUpperLayers(StoryLayers& layers, Picture& target);
