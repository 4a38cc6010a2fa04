// Writes the Ogg Vorbis seeds of the Ogg fuzz target (libvorbisenc, through the sound tests'
// own sine encoder): a few small streams, each also in its scrambled form, since the target
// reads every input both ways.
//   kestran-ogg-seeds FOLDER
#include <cstdio>
#include <string>

#include "tests/sound/SoundFixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  struct Seed {
    const char* name;
    soundtest::OggOptions options;
  };
  const Seed seeds[] = {
      {"mono8k", {1, 8000, 0.05, false}},
      {"stereo22k", {2, 22050, 0.03, false}},
      {"hugelength", {1, 8000, 0.02, true}},
  };
  for (const Seed& seed : seeds) {
    const auto plain = soundtest::SineOgg(seed.options);
    soundtest::WriteFile(std::string(argv[1]) + "/" + seed.name + ".ogg", plain);
    soundtest::WriteFile(std::string(argv[1]) + "/" + seed.name + ".scrambled", soundtest::Scrambled(plain));
  }
  return 0;
}
