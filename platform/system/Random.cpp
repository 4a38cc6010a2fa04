/*
 * Steps one shared 32-bit state that wraps on overflow; from state 1 the first result is 41.
 */
#include "platform/system/Random.h"

namespace platform {
namespace {
uint32_t randState = 1;
}

int Rand() {
  randState = randState * 214013u + 2531011u;
  return static_cast<int>((randState >> 16) & 0x7FFF);
}

void ResetRand(uint32_t state) { randState = state; }

uint32_t RandState() { return randState; }

}  // namespace platform
