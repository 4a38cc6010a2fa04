#pragma once
#include <string>
#include <vector>

// The headless runner's output read back: one JSON object a line,
// {"t":12.345,"event":"scene","scene":"Title"}. Tests that read the game's events from the
// runner do it through here, so that the form of those lines is known in one place.
struct RunnerEvent {
  double t = 0;       // virtual seconds
  std::string event;  // "scene", "frame", "boss", ...
  std::string line;   // the whole line

  // A member's value as text, without quotes ("" when the line has no such member):
  // Field("scene") is "Title" above, Field("t") "12.345".
  std::string Field(const std::string& name) const;
  // True when the event is `event` and each of the given members has the given value.
  bool Is(const std::string& event, const std::string& member = {}, const std::string& value = {}) const;
};

// Every event line of the runner's standard output; other lines are passed over.
std::vector<RunnerEvent> ParseRunnerLog(const std::string& output);

// Runs the build's headless runner with these arguments (already quoted for a shell) and
// returns its exit code; its standard output goes to `output`, its standard error stays
// with the test's.
int RunSim(const std::string& arguments, std::string& output);
