#include "platform/system/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

bool StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
  // posix_spawn (not posix_spawnp) takes the path as it is: no PATH search, no shell.
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

std::string SiblingProgram(const std::string& name) { return "./" + name; }

}  // namespace platform
