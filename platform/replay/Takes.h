#pragma once
#include <map>
#include <string>

namespace platform::replay {

// Records stretches of a run, a stage attempt each, into memory, while the game plays on:
// what the game is given from outside and the hash of every frame it shows, from Begin to
// End, headed by what the game needs set to start there again.
class TakeRecorder {
 public:
  virtual ~TakeRecorder() = default;
  // From now on: `state` is the game's own part of the start (its "state" lines).
  virtual void BeginTake(const std::map<std::string, std::string>& state) = 0;
  // The take as a record's text, with `result` in its header; empty when none was begun or it
  // grew past what a take may hold.
  virtual std::string EndTake(const std::map<std::string, std::string>& result) = 0;
};

}  // namespace platform::replay
