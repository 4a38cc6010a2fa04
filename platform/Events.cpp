/*
 * Holds the program-wide event log and quotes text for its lines; with no log installed, events
 * are dropped.
 */
#include "platform/Events.h"

#include <cstdio>

namespace platform {
namespace {
// Not owned: the installer keeps the log alive until it is replaced or cleared.
EventLog* installedLog = nullptr;
}

EventLog* InstalledEventLog() { return installedLog; }
void InstallEventLog(EventLog* log) { installedLog = log; }

void EmitEvent(const std::string& body) {
  if (installedLog) installedLog->Emit(body);
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  // Unsigned, so UTF-8 bytes from 0x80 up are not taken for control characters below 0x20.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += "\"";
  return out;
}

}  // namespace platform
