#include "game/story/StoryScriptFile.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/sound/ByteScramble.h"
#include "platform/Paths.h"

namespace {

// Reads the whole scrambled file, undoes the byte transform and writes the plain text into
// a temporary file (removed when it is closed), positioned at its start.
ScriptFile UnscrambledCopy(std::FILE* scrambled) {
  struct stat status {};
  if (fstat(fileno(scrambled), &status) != 0) return nullptr;
  std::vector<uint8_t> bytes(status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0);
  bytes.resize(bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), scrambled));
  bytescramble::Unscramble(bytes.data(), bytes.size());

  ScriptFile plain(std::tmpfile());
  if (!plain) return nullptr;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), plain.get()) != bytes.size()) return nullptr;
  std::rewind(plain.get());
  return plain;
}

}  // namespace

ScriptFile OpenStoryScript(int stage) {
  if (stage < 1 || stage > 6) return nullptr;
  const std::string path = "text\\story" + std::to_string(stage) + ".txt";
  ScriptFile file(std::fopen(platform::ToLinuxPath(path).c_str(), "rb"));
  if (!file || stage != 1) return file;
  return UnscrambledCopy(file.get());
}
