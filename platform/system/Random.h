#pragma once
#include <cstdint>

namespace platform {

// The one program-wide random generator. It repeats the classic C runtime's sequence
// (never seeded, results 0..32767), so every run makes the same choices on every machine.
int Rand();
// Puts the generator back to its state at program start (tests and replays).
void ResetRand(uint32_t state = 1);
uint32_t RandState();

}  // namespace platform
