#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/system/RunObserver.h"

// Two fingerprints of a whole run, so that a record of it can hold every frame and every
// sound in a line each: FNV-1a (64 bits) over
// - every presented frame's hash, as 16 lower-case hex digits and a newline, in order;
// - every sound call, in order, as "F play SLOT LOOP PRIMARY", "F stop SLOT" or "F stopall"
//   and a newline, F being the number of frames presented before it (in a stage, its tick).
// It sits in front of the run's watcher and passes every event on unchanged.
class RunDigests final : public platform::RunObserver {
 public:
  RunDigests(std::function<size_t()> framesSoFar, platform::RunObserver* forward)
      : framesSoFar_(std::move(framesSoFar)), forward_(forward) {}
  void OnEvent(const platform::RunEvent& event) override;
  void AddFrame(uint64_t hash);

  // The members of the runner's "digests" line.
  std::string Members() const;

  static uint64_t Fnv1a(uint64_t digest, const std::string& bytes);
  static constexpr uint64_t kFnvStart = 14695981039346656037ull;

 private:
  std::function<size_t()> framesSoFar_;
  platform::RunObserver* forward_;
  uint64_t frameDigest_ = kFnvStart;
  uint64_t soundDigest_ = kFnvStart;
  size_t frames_ = 0;
  size_t sounds_ = 0;
};
