/*
 * Saves a file, then reports its path and size as an event; a failed save emits nothing.
 */
#include "platform/SaveFile.h"

#include "platform/Events.h"

namespace platform {

bool SaveFile(const std::string& path, std::span<const uint8_t> bytes) {
  if (!ReplaceFileDurably(path, bytes)) return false;
  EmitEvent("\"event\":\"write\",\"file\":" + JsonString(path) + ",\"bytes\":" + std::to_string(bytes.size()));
  return true;
}

}  // namespace platform
