#include "platform/system/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

InstanceLock::~InstanceLock() {
  if (held_ >= 0) close(static_cast<int>(held_));
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name, const std::string& folder) {
  if (held_ >= 0) return Result::kAcquired;
  mkdir(folder.c_str(), 0777);  // the umask decides who else may use it
  // The folder first, then the file inside it: whatever is renamed or linked meanwhile, the
  // lock is the one in the folder that was opened.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Result::kFailed;
  const std::string file = "." + name + ".lock";
  // Close-on-exec: a program this one starts must not keep the lock alive after it ends.
  // No following links, no waiting on a pipe planted under the name: only a plain file locks.
  // Whoever shares the folder can open the lock to test it, read-only if it is not theirs.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = openat(dir, file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && errno == EACCES) fd = openat(dir, file.c_str(), O_RDONLY | kFlags);
  close(dir);
  if (fd < 0) return Result::kFailed;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Result::kFailed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? Result::kHeldElsewhere : Result::kFailed;
  }
  held_ = fd;
  return Result::kAcquired;
}

}  // namespace platform
