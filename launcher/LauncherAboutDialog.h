#pragma once
#include "platform/ui/DialogTemplate.h"

namespace launcher {

// The about box: the launcher's icon, its name and version, a copyright line and OK.
// It is shown inside the launcher's window, so it is laid out to fit its 230 pixels.
platform::ui::DialogTemplate LauncherAboutDialog();

}  // namespace launcher
