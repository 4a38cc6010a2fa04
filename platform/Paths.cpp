/*
 * Converts game paths to native ones and makes relative paths resolve from the game's folder.
 */
#include "platform/Paths.h"

#include <unistd.h>

#include <filesystem>

#include "platform/TextEncoding.h"

namespace platform {

std::string ToNativePath(std::string_view gamePath) {
  std::string cp932;
  cp932.reserve(gamePath.size());
  for (size_t i = 0; i < gamePath.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(gamePath[i]);
    // A lead byte at the very end has no partner, so it is copied alone.
    if (IsCp932LeadByte(c) && i + 1 < gamePath.size()) {
      cp932 += gamePath[i];
      cp932 += gamePath[++i];
    } else {
      cp932 += c == '\\' ? '/' : static_cast<char>(c);
    }
  }
  return Cp932ToUtf8(cp932);
}

bool EnterGameFolder() {
  std::error_code ec;
  if (std::filesystem::is_directory("pict", ec)) return true;
  // This link names the running program's file, however it was started.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  return chdir(exe.parent_path().c_str()) == 0;
}

}  // namespace platform
