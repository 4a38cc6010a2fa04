/*
 * Runs the headless runner through a shell and turns its output into events. Members are found by
 * searching the line's text, not by a JSON parser, so this relies on the runner's compact form,
 * with no space after a colon.
 */
#include "tests/support/RunnerLog.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

std::string RunnerEvent::Field(const std::string& name) const {
  const std::string key = "\"" + name + "\":";
  size_t at = line.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  if (at < line.size() && line[at] == '"') {
    const size_t end = line.find('"', at + 1);
    return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
  }
  // An unquoted value ends at the next comma or brace: in {"t":12.345,"event":"scene"} the member
  // t gives 12.345.
  const size_t end = line.find_first_of(",}", at);
  return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool RunnerEvent::Is(const std::string& name, const std::string& member, const std::string& value) const {
  return event == name && (member.empty() || Field(member) == value);
}

std::vector<RunnerEvent> ParseRunnerLog(const std::string& output) {
  std::vector<RunnerEvent> events;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind("{\"t\":", 0) != 0) continue;
    RunnerEvent e;
    e.line = line;
    e.t = std::atof(e.Field("t").c_str());
    e.event = e.Field("event");
    events.push_back(std::move(e));
  }
  return events;
}

int RunSim(const std::string& arguments, std::string& output) {
  const std::string command = "'" + std::string(KESTRAN_BINARY_DIR) + "/kestran-sim' " + arguments;
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  // A runner ended by a signal has no exit code and gives -1, as does a failed popen.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
