#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Refuses a second running copy on one save folder: two copies writing one folder would tear
// each other's records, whichever user or session started them, while copies with folders of
// their own may run side by side. Held for as long as this object lives, and dropped when the
// process ends, even after a crash. On Linux and Windows a lock on a file in the save folder;
// in the browser a Web Lock of the page's origin (or a lease), whatever the folder.
class InstanceLock {
 public:
  enum class Result { kAcquired, kHeldElsewhere, kFailed };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Locks `name` in `folder`, which is made when missing (the lock file is "." + name +
  // ".lock"). kFailed when no lock can be had there at all: the folder cannot be made or
  // opened, or something other than a plain file of ours holds the name.
  Result Acquire(const std::string& name, const std::string& folder);

 private:
  // The lock file's descriptor or handle; -1 while nothing is held.
  intptr_t held_ = -1;
};

}  // namespace platform
