#pragma once
#include <cstdio>

namespace platform {

// A new, empty temporary file open for reading and writing; it disappears when closed (or
// when the program ends). Null when none can be made.
std::FILE* OpenTempFile();

}  // namespace platform
