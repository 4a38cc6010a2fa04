#pragma once
#include <cstdio>
#include <string>

namespace platform {

// A new, empty temporary file open for reading and writing; it disappears when closed (or
// when the program ends). Null when none can be made.
std::FILE* OpenTempFile();

// A new, empty folder in the user's temporary folder, its name starting with `prefix`.
// Empty when none can be made.
std::string MakeTempFolder(const std::string& prefix);

}  // namespace platform
