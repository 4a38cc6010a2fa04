#include <cstdio>
#include <cstring>

#include "game/formats/PictureScramble.h"
#include "tools/pack/Pack.h"

// The picture transform is its own inverse, so both directions run the same steps; the
// two names exist so build rules say what they mean.
int PackPictureCommand(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[0], "scramble") != 0 && std::strcmp(argv[0], "unscramble") != 0)) {
    std::fprintf(stderr, "usage: kestran-pack picture scramble|unscramble IN.png OUT.png\n");
    return 2;
  }
  platform::Picture picture;
  if (!platform::LoadPng(argv[1], picture)) {
    std::fprintf(stderr,
                 "kestran-pack: %s is not a picture the game can load (it needs an 8-bit RGB or RGBA PNG)\n",
                 argv[1]);
    return 1;
  }
  UnscramblePicture(picture);
  std::string temp = std::string(argv[2]) + ".part";
  if (!platform::SavePng(temp, picture) || std::rename(temp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "kestran-pack: cannot write %s\n", argv[2]);
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
