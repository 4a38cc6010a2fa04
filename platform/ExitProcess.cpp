/*
 * Routes process exit through one replaceable hook, kept in a function-local static so that it
 * exists whenever it is first used.
 */
#include "platform/ExitProcess.h"

#include <cstdlib>

namespace platform {
namespace {
std::function<void(int)>& Hook() {
  static std::function<void(int)> hook;
  return hook;
}
}  // namespace

void ExitProcess(int code) {
  if (Hook()) {
    Hook()(code);
    return;
  }
  std::exit(code);
}

void InstallExitHook(std::function<void(int code)> hook) { Hook() = std::move(hook); }

}  // namespace platform
