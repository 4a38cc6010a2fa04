/*
 * Picks the pack command from the first argument and returns its result as the exit code; an
 * unknown or absent command prints the usage and returns 2.
 */
#include <cstdio>
#include <cstring>

#include "tools/pack/Pack.h"

int main(int argc, char** argv) {
  // Skipping two arguments makes argv[0] the handler's first operand.
  if (argc >= 2 && std::strcmp(argv[1], "picture") == 0) return PackPictureCommand(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "bytes") == 0) return PackBytesCommand(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "icon") == 0) return PackIconCommand(argc - 2, argv + 2);
  std::fprintf(stderr,
               "usage: kestran-pack picture scramble|unscramble IN.png OUT.png\n"
               "       kestran-pack bytes scramble|unscramble IN OUT\n"
               "       kestran-pack icon OUT.ico IN.png...\n");
  return 2;
}
