/*
 * Passes each event straight to the one installed observer, which is not owned here; with none
 * installed, events are dropped.
 */
#include "platform/system/RunObserver.h"

namespace platform {
namespace {
RunObserver* installedObserver = nullptr;
}

void InstallRunObserver(RunObserver* observer) { installedObserver = observer; }
RunObserver* InstalledRunObserver() { return installedObserver; }

void Report(const RunEvent& event) {
  if (installedObserver) installedObserver->OnEvent(event);
}

}  // namespace platform
