#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Refuses a second running copy of a program: held for as long as this object lives, and
// dropped when the process ends, even after a crash. On Linux an exclusive lock on a file
// named after the program's unique name; on Windows the named mutex itself; in the browser a
// Web Lock of the page's origin.
class InstanceLock {
 public:
  enum class Result { kAcquired, kHeldElsewhere, kFailed };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Locks `name` in the given folder; an empty folder means DefaultFolder(). On Windows an
  // empty folder takes the mutex of that very name; a folder (tests) gives the name a
  // namespace of its own.
  Result Acquire(const std::string& name, const std::string& folder = "");

  // On Linux a folder that belongs to this user alone ($XDG_RUNTIME_DIR when it is ours, else
  // one of ours in the temporary folder), made when missing; empty when there is none.
  static std::string DefaultFolder();

 private:
  // The lock file's descriptor, or the mutex's handle; -1 while nothing is held.
  intptr_t held_ = -1;
};

}  // namespace platform
