#pragma once
#include <functional>
#include <string>

#include "platform/Services.h"

// The game as the runner starts it (from `scene`, or the logo, at `stage`), on these
// services, in a game object of its own; `starting` is called just before it runs.
void RunGameFlow(platform::Services services, const std::string& scene, int stage,
                 const std::function<void()>& starting);
