#pragma once
#include <string>
#include <string_view>

namespace platform {

// Machine-readable trace of what the game does (scenes, sounds, messages, writes), one JSON
// object a line. The headless runner prints it; the real game keeps it silent.
class EventLog {
 public:
  virtual ~EventLog() = default;
  // body: the JSON members after "t", e.g. "\"event\":\"scene\",\"scene\":\"Title\"".
  virtual void Emit(const std::string& body) = 0;
};

EventLog* InstalledEventLog();
void InstallEventLog(EventLog* log);
void EmitEvent(const std::string& body);

// Quotes text (UTF-8) as a JSON string.
std::string JsonString(std::string_view utf8);

}  // namespace platform
