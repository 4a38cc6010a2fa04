/*
 * Runs the forge mode named by the first argument, passing on the arguments after it. A missing or
 * unknown mode prints the usage and returns 2.
 */
#include <cstdio>
#include <cstring>

#include "tools/forge/Forge.h"

int main(int argc, char** argv) {
  struct Mode {
    const char* name;
    int (*run)(int, char**);
  };
  const Mode modes[] = {{"pictures", ForgePictures}, {"sheet", ForgeSheet}, {"audio", ForgeAudio}, {"scripts", ForgeScripts}};
  if (argc >= 2) {
    for (const Mode& mode : modes) {
      if (std::strcmp(argv[1], mode.name) == 0) return mode.run(argc - 2, argv + 2);
    }
  }
  std::fprintf(stderr, "usage: kestran-forge pictures|sheet|audio|scripts ASSETS_DIR OUT\n");
  return 2;
}
