/*
 * Saves through a temporary file that is renamed over the target only after a complete write, sync
 * and close.
 */
#include "platform/SafeSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  // write may take fewer bytes than asked, so the rest is sent again.
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool SaveFileSafely(const std::string& path, const void* bytes, size_t size) {
  const std::string temp = path + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(bytes), size) && fsync(fd) == 0;
  // close comes first in the expression so the descriptor is released even after a failed write.
  ok = close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
