#include "game/story/StoryScriptFile.h"

#include <sys/stat.h>

#include <string>

#include "game/sound/TempUnscramble.h"
#include "platform/system/Paths.h"

ScriptFile OpenStoryScript(int stage) {
  if (stage < 1 || stage > 6) return nullptr;
  const std::string path = "text\\story" + std::to_string(stage) + ".txt";
  ScriptFile file(std::fopen(platform::ToNativePath(path).c_str(), "rb"));
  if (!file || stage != 1) return file;
  // Story 1 is stored scrambled: the same step as the music gives a plain temporary copy.
  struct stat status {};
  const long size = fstat(fileno(file.get()), &status) == 0 ? static_cast<long>(status.st_size) : 0;
  return ScriptFile(UnscrambleToTempFile(file.release(), size));
}
