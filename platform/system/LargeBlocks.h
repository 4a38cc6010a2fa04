#pragma once
#include <cstddef>

namespace platform {

// Asks the system to back a large block that is about to be filled with big pages, so that
// writing it the first time costs a few hundred page faults rather than thousands. Only a
// hint: it does nothing where big pages are not available.
void PreferBigPages(void* block, size_t size);

}  // namespace platform
