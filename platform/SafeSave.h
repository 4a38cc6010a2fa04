#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Replaces the file at `path` with `size` bytes so that a crash, a kill or a power cut at
// any moment leaves either the old contents or the new ones, never a torn mix: the bytes go
// to `path`.tmp first, reach the disk, and only then take the old file's place. False, with
// the temporary file removed, when any step fails.
bool SaveFileSafely(const std::string& path, const void* bytes, size_t size);

}  // namespace platform
