#include <cstdio>

#include "tools/pack/Pack.h"

// Placeholder until the picture codec lands; fails loudly so no build ships raw pictures unnoticed.
int PackPictureCommand(int, char**) {
  std::fprintf(stderr, "kestran-pack: picture mode is not available in this build\n");
  return 1;
}
