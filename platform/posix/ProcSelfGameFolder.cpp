#include <unistd.h>

#include <filesystem>

#include "platform/system/Paths.h"

namespace platform {

// The program's own file is found through /proc/self/exe.
bool EnterGameFolder() {
  std::error_code ec;
  if (std::filesystem::is_directory("pict", ec)) return true;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  return chdir(exe.parent_path().c_str()) == 0;
}

}  // namespace platform
