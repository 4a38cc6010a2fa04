/*
 * Asks the Linux kernel to back a block with huge pages; without MADV_HUGEPAGE it does nothing.
 */
#include "platform/system/LargeBlocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

void PreferBigPages(void* block, size_t size) {
#ifdef MADV_HUGEPAGE
  // The advice covers whole pages inside the block only.
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // Start rounds up, end rounds down: with 4096-byte pages, 5000 to 13000 becomes 8192 to 12288.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)block;
  (void)size;
#endif
}

}  // namespace platform
