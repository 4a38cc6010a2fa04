/*
 * Reports a write only after the replacement succeeded, so a failed save produces no event here.
 */
#include "platform/system/SaveFile.h"

#include "platform/system/RunObserver.h"

namespace platform {

bool SaveFile(const std::string& path, std::span<const uint8_t> bytes) {
  if (!ReplaceFileDurably(path, bytes)) return false;
  Report(FileWritten{path, bytes.size()});
  return true;
}

}  // namespace platform
