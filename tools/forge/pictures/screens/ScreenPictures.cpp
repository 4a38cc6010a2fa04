#include "tools/forge/pictures/Canvas.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge {

void ForgeScreenPictures(const std::string& assetsDir, PictureSink& sink) {
  (void)assetsDir;
  screens::ForgeLogoTitleLoading(sink);
  screens::ForgeStoryBackgrounds(sink);
  screens::ForgePortraits(sink);
  screens::ForgeMessageWindow(sink);
  screens::ForgeShop(sink);
}

}  // namespace forge
