#pragma once
#include <string>
#include <string_view>

#include "platform/system/Clock.h"
#include "platform/system/RunObserver.h"

// The runner's output: one JSON object a line, {"t":SECONDS,"event":"scene","scene":"Title"}.

// The members after "t" for one event of the run, e.g. "event":"scene","scene":"Title".
std::string JsonMembers(const platform::RunEvent& event);
// Quotes text (UTF-8) as a JSON string.
std::string JsonString(std::string_view utf8);

// Prints every event of the run as a line on standard output, stamped with the clock's time.
class JsonLines final : public platform::RunObserver {
 public:
  explicit JsonLines(platform::Clock& clock) : clock_(clock) {}
  void OnEvent(const platform::RunEvent& event) override { Line(JsonMembers(event)); }
  // A line of the runner's own ("frame", "until", "exit", "autopilot"), from its members.
  void Line(const std::string& members);

 private:
  platform::Clock& clock_;
};
