/*
 * Folds a run's frames and sounds into two running digests and writes them out as the members of
 * one JSON line. The order of calls shapes both results, so frames and events must arrive as they
 * happen. Events other than sounds leave the digests alone.
 */
#include "tools/sim/RunDigests.h"

#include <cstdio>

// Passing the result back in continues the hash: "a" then "b" gives the same as "ab". The product
// wraps modulo 2^64.
uint64_t RunDigests::Fnv1a(uint64_t digest, const std::string& bytes) {
  for (unsigned char c : bytes) {
    digest ^= c;
    digest *= 1099511628211ull;
  }
  return digest;
}

void RunDigests::OnEvent(const platform::RunEvent& event) {
  std::string line;
  if (const auto* played = std::get_if<platform::SoundPlayed>(&event)) {
    line = "play " + std::to_string(played->slot) + (played->loop ? " 1" : " 0") + (played->primary ? " 1" : " 0");
  } else if (const auto* stopped = std::get_if<platform::SoundStopped>(&event)) {
    line = "stop " + std::to_string(stopped->slot);
  } else if (std::holds_alternative<platform::AllSoundsStopped>(event)) {
    line = "stopall";
  }
  if (!line.empty()) {
    // After 120 frames, a looping, non-primary play of slot 3 adds "120 play 3 1 0".
    soundDigest_ = Fnv1a(soundDigest_, std::to_string(framesSoFar_()) + " " + line + "\n");
    ++sounds_;
  }
  if (forward_) forward_->OnEvent(event);
}

void RunDigests::AddFrame(uint64_t hash) {
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx\n", static_cast<unsigned long long>(hash));
  frameDigest_ = Fnv1a(frameDigest_, hex);
  ++frames_;
}

std::string RunDigests::Members() const {
  char body[200];
  std::snprintf(body, sizeof body,
                "\"event\":\"digests\",\"frames\":%zu,\"frameDigest\":\"%016llx\",\"sounds\":%zu,"
                "\"soundDigest\":\"%016llx\"",
                frames_, static_cast<unsigned long long>(frameDigest_), sounds_,
                static_cast<unsigned long long>(soundDigest_));
  return body;
}
