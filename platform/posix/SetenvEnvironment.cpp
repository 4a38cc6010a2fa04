/*
 * Sets an environment variable through setenv; without overwrite an existing value stays.
 */
#include "platform/system/Environment.h"

#include <stdlib.h>

namespace platform {

void SetEnvironment(const std::string& name, const std::string& value, bool overwrite) {
  setenv(name.c_str(), value.c_str(), overwrite ? 1 : 0);
}

}  // namespace platform
