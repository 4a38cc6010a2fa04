#pragma once
#include "platform/picture/Picture.h"

namespace platform {

// Blend as pixman composites it (OVER through a solid mask of the opacity). The game draws
// with its own kernels; this stays as the yardstick they must match bit for bit.
bool BlendWithPixman(const Picture& source, Picture& target, const Rect& sourceRect, const Rect& destRect,
                     int opacity);

}  // namespace platform
