#pragma once
#include <functional>

namespace platform {

// Ends the process with the exit code through the normal exit path (static objects are
// destroyed in reverse order). When a hook is installed (tests, the headless runner) the
// hook is called instead and ExitProcess returns: the caller must then stop what it was
// doing and unwind as if the program were quitting.
void ExitProcess(int code);
void InstallExitHook(std::function<void(int code)> hook);  // empty: really exit

}  // namespace platform
