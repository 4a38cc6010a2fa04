#include "platform/system/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

// A folder only this user can write in: a real folder (not a link to one), ours, and closed
// to everyone else. Nobody can plant a file or a link in it, nor hold our lock from there.
bool IsOurPrivateFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Makes `path` if it is missing; then it must be ours alone, whoever made it.
std::string PrivateFolder(const std::string& path) {
  mkdir(path.c_str(), 0700);
  return IsOurPrivateFolder(path) ? path : std::string();
}

}  // namespace

InstanceLock::~InstanceLock() {
  if (held_ >= 0) close(static_cast<int>(held_));
}

// Every user gets a lock of their own: several players share one machine, and what one leaves
// in a shared folder must neither stop another's game nor lead it through a planted link.
// $XDG_RUNTIME_DIR is the place when it really is this user's (a `su` shell can carry another
// user's); else a folder of ours in the temporary folder; and should someone else have taken
// that name first, one in our own cache folder.
std::string InstanceLock::DefaultFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && IsOurPrivateFolder(runtime)) return runtime;

  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  const std::string user = std::to_string(geteuid());
  std::string folder = PrivateFolder((ec ? std::string("/tmp") : temp.string()) + "/kestran-" + user);
  if (!folder.empty()) return folder;

  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base = cache && *cache ? cache : home && *home ? std::string(home) + "/.cache" : std::string();
  if (base.empty()) return {};
  std::filesystem::create_directories(base, ec);
  return PrivateFolder(base + "/kestran-lock");
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name, const std::string& folder) {
  if (held_ >= 0) return Result::kAcquired;
  const std::string where = folder.empty() ? DefaultFolder() : folder;
  if (where.empty()) return Result::kFailed;
  const std::string path = where + "/" + name;
  // Close-on-exec: a program this one starts must not keep the lock alive after it ends.
  // No following links: the lock is a plain file of its own name, never where a link points.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
