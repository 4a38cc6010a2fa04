#include "tools/forge/pictures/Canvas.h"
#include "tools/forge/pictures/stage/StageDraw.h"

namespace forge {

// Everything the stage shows: the craft, their shots and explosions, the HUD and the sea.
// The stage art is drawn entirely from code, so the assets folder is not read.
void ForgeStagePictures(const std::string&, PictureSink& sink) {
  stage::ForgeCraft(sink);
  stage::ForgeShots(sink);
  stage::ForgeEffects(sink);
  stage::ForgeHud(sink);
  stage::ForgeBackgrounds(sink);
}

}  // namespace forge
