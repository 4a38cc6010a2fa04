#include "platform/system/Spawn.h"

namespace platform {

// A page starts no programs: a replay dropped on the game is the page's to take.
bool StartProgram(const std::string&, const std::vector<std::string>&) { return false; }

std::string SiblingProgram(const std::string& name) { return name; }

}  // namespace platform
