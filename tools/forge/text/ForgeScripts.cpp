#include <cstdio>

#include "tools/forge/Forge.h"

// Placeholder until this generator lands.
int ForgeScripts(int, char**) {
  std::fprintf(stderr, "kestran-forge: ForgeScripts is not available in this build\n");
  return 1;
}
