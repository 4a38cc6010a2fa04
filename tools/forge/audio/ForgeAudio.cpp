#include <cstdio>

#include "tools/forge/Forge.h"

// Placeholder until this generator lands.
int ForgeAudio(int, char**) {
  std::fprintf(stderr, "kestran-forge: ForgeAudio is not available in this build\n");
  return 1;
}
