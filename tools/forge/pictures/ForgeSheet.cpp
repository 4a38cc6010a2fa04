#include <cstdio>

#include "tools/forge/Forge.h"

// Placeholder until this generator lands.
int ForgeSheet(int, char**) {
  std::fprintf(stderr, "kestran-forge: ForgeSheet is not available in this build\n");
  return 1;
}
