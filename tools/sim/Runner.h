#pragma once
#include "tools/sim/RunnerOptions.h"

// The headless runner: the real game on the virtual platform, as fast as the machine allows,
// printing one JSON object a line. Runs the game (or plays a record back); returns the
// process exit code.
int RunHeadless(const RunnerOptions& options);
