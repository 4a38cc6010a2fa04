#include <cstdio>

#include "tools/forge/Forge.h"

// Placeholder until this generator lands.
int ForgePictures(int, char**) {
  std::fprintf(stderr, "kestran-forge: ForgePictures is not available in this build\n");
  return 1;
}
