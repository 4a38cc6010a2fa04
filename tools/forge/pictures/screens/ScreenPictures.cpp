/*
 * Runs the picture families one after another into a single shared sink, passing the assets
 * directory to the prologue, the one family that takes it.
 */
#include "tools/forge/pictures/Canvas.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge {

void ForgeScreenPictures(const std::string& assetsDir, PictureSink& sink) {
  screens::ForgeLogoTitleLoading(sink);
  screens::ForgePrologue(assetsDir, sink);
  screens::ForgeStoryBackgrounds(sink);
  screens::ForgePortraits(sink);
  screens::ForgeMessageWindow(sink);
  screens::ForgeShop(sink);
  screens::ForgeIconsAndBanner(sink);
}

}  // namespace forge
