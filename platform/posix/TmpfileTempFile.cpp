/*
 * Opens an unnamed temporary file that disappears when it is closed.
 */
#include "platform/system/TempFile.h"

namespace platform {

std::FILE* OpenTempFile() { return std::tmpfile(); }

}  // namespace platform
