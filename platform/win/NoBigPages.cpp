#include "platform/system/LargeBlocks.h"

namespace platform {

// Big pages on Windows need a privilege players do not have: the hint does nothing there.
void PreferBigPages(void*, size_t) {}

}  // namespace platform
