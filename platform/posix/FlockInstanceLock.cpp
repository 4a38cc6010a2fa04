#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace platform {

InstanceLock::~InstanceLock() {
  if (held_ >= 0) close(static_cast<int>(held_));
}

std::string InstanceLock::DefaultFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return runtime;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? "/tmp" : temp.string();
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name, const std::string& folder) {
  if (held_ >= 0) return Result::kAcquired;
  const std::string path = (folder.empty() ? DefaultFolder() : folder) + "/" + name;
  // Close-on-exec: a program this one starts must not keep the lock alive after it ends.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Result::kFailed;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? Result::kHeldElsewhere : Result::kFailed;
  }
  held_ = fd;
  return Result::kAcquired;
}

}  // namespace platform
