#include "tools/forge/pictures/Canvas.h"

namespace forge {
// Placeholder until the stage art lands.
void ForgeStagePictures(const std::string&, PictureSink&) {}
}  // namespace forge
