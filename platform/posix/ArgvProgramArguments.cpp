#include <filesystem>

#include "platform/system/ProgramArguments.h"

namespace platform {

// The desktop hands arguments over in the locale's encoding, UTF-8 everywhere the game runs.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

std::string ArgumentFilePath(const std::string& utf8) {
  if (utf8.empty()) return {};
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(utf8, ec);
  return ec ? std::string() : absolute.string();
}

}  // namespace platform
