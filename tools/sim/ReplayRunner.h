#pragma once
#include "tools/sim/RunnerOptions.h"

namespace platform::replay {
class Recorder;
}

// Starts recording the runner's run into options.recordFile, with what a replay needs to
// start the game the same way; false (and a message on standard error) when it cannot.
bool StartRunnerRecording(platform::replay::Recorder& recorder, const RunnerOptions& options);

// Plays options.replayFile back on the data in options.dataDir, headless, in a temporary
// copy of the game folder whose save/ holds the recorded files. Returns 0 when every frame
// is identical, 1 at the first difference (which it describes), 2 when the record cannot
// be used at all.
int RunReplay(const RunnerOptions& options);
