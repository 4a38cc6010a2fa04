#pragma once
#include <string>

namespace platform {

// Refuses a second running copy of a program: an exclusive lock on a file named after the
// program's unique name, held for as long as this object lives (the kernel drops it when
// the process ends, even after a crash). In the browser it is a Web Lock of the page's origin
// instead (platform/web/InstanceLock.cpp).
class InstanceLock {
 public:
  enum class Result { kAcquired, kHeldElsewhere, kFailed };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Locks `name` in the given folder; an empty folder means $XDG_RUNTIME_DIR, or the
  // temporary folder when that is not set.
  Result Acquire(const std::string& name, const std::string& folder = "");

  static std::string DefaultFolder();

 private:
  int fd_ = -1;
};

}  // namespace platform
