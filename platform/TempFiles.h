#pragma once
#include <cstdio>
#include <string>

namespace platform {

// A temporary file in the user's temporary folder, open for reading and writing in binary,
// that disappears when it is closed or the process ends. Null when none can be made.
std::FILE* OpenTemporaryFile();

// A new, empty folder in the user's temporary folder, its name starting with `prefix`.
// Empty when none can be made.
std::string MakeTemporaryFolder(const std::string& prefix);

}  // namespace platform
