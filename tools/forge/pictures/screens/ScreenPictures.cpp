#include "tools/forge/pictures/Canvas.h"

namespace forge {
// Placeholder until the screen art lands.
void ForgeScreenPictures(const std::string&, PictureSink&) {}
}  // namespace forge
