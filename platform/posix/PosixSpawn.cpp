#include "platform/system/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

bool StartProgram(const std::string& path) {
  // posix_spawn (not posix_spawnp) takes the path as it is: no PATH search, no shell.
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

std::string SiblingProgram(const std::string& name) { return "./" + name; }

}  // namespace platform
