/*
 * Makes a fresh, uniquely named folder under the system's temporary folder, or /tmp when that
 * lookup fails; returns "" on failure.
 */
#include <stdlib.h>

#include <filesystem>

#include "platform/system/TempFile.h"

namespace platform {

std::string MakeTempFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / (prefix + "XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace platform
