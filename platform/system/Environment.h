#pragma once
#include <string>

namespace platform {

// Sets an environment variable of this process, for libraries that read theirs (SDL's
// driver choice); an existing value is kept unless `overwrite`.
void SetEnvironment(const std::string& name, const std::string& value, bool overwrite);

}  // namespace platform
