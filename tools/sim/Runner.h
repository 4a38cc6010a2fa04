#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"

// The headless runner: the real game on the virtual platform, as fast as the machine allows,
// printing one JSON object a line.
struct RunnerOptions {
  std::string dataDir = ".";
  std::string scene;        // start here instead of the logo
  int stage = 1;
  std::string inputFile;    // timed input, one event a line
  double untilSeconds = 0;  // virtual time limit; 0 = none
  std::string framesDir;    // dump presented frames as PNG
  std::string lastFrame;    // the last frame presented, as PNG, when the run ends (absolute path)
  bool logFrames = false;   // a "frame" event (with its hash) for every presented frame
  bool autopilot = false;   // the autopilot plays: reads through the opening, flies the stage
  bool bossCycle = false;   // ... and lets the boss run its whole clock twice before killing it
  std::string recordFile;   // record the run for replaying (absolute path)
  std::string replayFile;   // play a record back instead of running
};

// Parses the command line; false with a message in `error` on a bad one.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options, std::string& error);
// Runs the game; returns the process exit code.
int RunHeadless(const RunnerOptions& options);
// The game as the runner starts it (from `scene`, or the logo, at `stage`), on these
// services, in a game object of its own; `starting` is called just before it runs.
void RunGameFlow(platform::Services services, const std::string& scene, int stage,
                 const std::function<void()>& starting);
