#pragma once
#include <string>
#include <vector>

// What the headless runner is asked to do, from its command line.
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
  bool keepAttempts = false;  // keep every stage attempt's replay in save/replays, as the game does
  bool verify = false;      // ... and print its figures: a kept stage attempt proving its score
};

// Parses the command line; false with a message in `error` on a bad one.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options, std::string& error);

// The scene number a --scene name stands for; -1 for none ("WeaponShop" has no number).
int SceneByName(const std::string& name);

// A path made absolute against the current folder.
std::string AbsolutePath(const std::string& path);
