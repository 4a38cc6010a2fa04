/*
 * Makes temporary files and folders through the C library, reporting failure by return value.
 */
#include "platform/TempFiles.h"

#include <stdlib.h>

#include <filesystem>

namespace platform {

std::FILE* OpenTemporaryFile() { return std::tmpfile(); }

std::string MakeTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / (prefix + "XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so pattern then names the created folder.
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace platform
