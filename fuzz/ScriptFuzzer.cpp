// Any bytes as a story script. The input's first line names a label, the rest is the script.
// Reading it command by command agrees with taking the lines apart one by one, no part ever
// holds a delimiter, SkipToLabel stops just after the first line carrying the label (or
// reads to the end), and the numbers in the arguments read without overflowing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "game/story/ScriptParser.h"

namespace {

void CheckPart(const std::string& part) {
  if (part.find_first_of("<>;") != std::string::npos) std::abort();
  ReadScriptInteger(part);
  ReadScriptDecimal(part);
}

bool Same(const ScriptCommand& a, const ScriptCommand& b) {
  return a.valid == b.valid && a.command == b.command && a.firstArg == b.firstArg && a.secondArg == b.secondArg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFolder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t labelEnd = input.find('\n');
  const std::string label(input.substr(0, labelEnd == std::string_view::npos ? 0 : labelEnd));
  const std::string_view script = labelEnd == std::string_view::npos ? input : input.substr(labelEnd + 1);
  WriteFuzzFile("text/fuzz.txt", reinterpret_cast<const uint8_t*>(script.data()), script.size());

  // Every complete line, in order, and where the one carrying the label first ends.
  std::FILE* file = std::fopen("text/fuzz.txt", "rb");
  if (!file) std::abort();
  long labelLineEnd = -1;
  size_t at = 0;
  for (size_t lf; (lf = script.find('\n', at)) != std::string_view::npos; at = lf + 1) {
    const ScriptCommand expected = ScriptParser::ParseLine(script.substr(at, lf - at));
    const ScriptCommand read = ScriptParser::ReadCommand(file);
    if (!read.valid || !Same(read, expected)) std::abort();
    if (std::ftell(file) != static_cast<long>(lf + 1)) std::abort();  // nothing read past the LF
    CheckPart(read.command);
    CheckPart(read.firstArg);
    CheckPart(read.secondArg);
    if (labelLineEnd < 0 && read.command == label) labelLineEnd = static_cast<long>(lf + 1);
  }
  // A last line without LF is no command, now or later.
  if (ScriptParser::ReadCommand(file).valid || ScriptParser::ReadCommand(file).valid) std::abort();
  std::fclose(file);

  file = std::fopen("text/fuzz.txt", "rb");
  if (!file) std::abort();
  const bool found = SkipToLabel(file, label);
  if (found != (labelLineEnd >= 0)) std::abort();
  if (found && std::ftell(file) != labelLineEnd) std::abort();
  std::fclose(file);
  return 0;
}
