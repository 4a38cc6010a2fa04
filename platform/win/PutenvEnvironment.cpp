#include "platform/system/Environment.h"

#include <stdlib.h>

namespace platform {

// The C runtime's copy and the process's own block both change, so SDL sees the value
// whichever of the two it reads.
void SetEnvironment(const std::string& name, const std::string& value, bool overwrite) {
  if (!overwrite && std::getenv(name.c_str())) return;
  _putenv_s(name.c_str(), value.c_str());
}

}  // namespace platform
