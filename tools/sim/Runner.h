#pragma once
#include <string>
#include <vector>

// The headless runner: the real game on the virtual platform, as fast as the machine allows,
// printing one JSON object a line.
struct RunnerOptions {
  std::string dataDir = ".";
  std::string scene;        // start here instead of the logo
  int stage = 1;
  std::string inputFile;    // timed input, one event a line
  double untilSeconds = 0;  // virtual time limit; 0 = none
  std::string framesDir;    // dump presented frames as PNG
  bool logFrames = false;   // a "frame" event (with its hash) for every presented frame
  bool autopilot = false;   // the autopilot plays: reads through the opening, flies the stage
};

// Parses the command line; false with a message in `error` on a bad one.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options, std::string& error);
// Runs the game; returns the process exit code.
int RunHeadless(const RunnerOptions& options);
