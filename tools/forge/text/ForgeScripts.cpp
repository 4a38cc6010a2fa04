#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/text/TextEncoding.h"
#include "tools/forge/Forge.h"

// The story scripts are written in UTF-8 under assets/text and read by the game as CP932.
// Every line must come back from CP932 exactly as it was written: a character that has no
// CP932 form, or only a look-alike (U+301C WAVE DASH turns into U+FF5E), stops the build
// with the file and line, so that no script ever shows a character the author did not write.
namespace {

constexpr int kStoryCount = 6;

bool ReadWhole(const std::filesystem::path& path, std::string& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Length of the UTF-8 sequence that starts with `lead` (1 for anything that is not a lead byte).
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool ConvertsExactly(std::string_view utf8, std::string& cp932) {
  return platform::Utf8ToCp932Strict(utf8, cp932) && platform::Cp932ToUtf8(cp932) == utf8;
}

// Names the first character of a line that does not survive the trip through CP932.
void ReportBadCharacter(const std::string& file, size_t lineNumber, std::string_view line) {
  size_t column = 1;
  for (size_t i = 0; i < line.size(); ++column) {
    size_t n = Utf8Length(static_cast<unsigned char>(line[i]));
    if (n > line.size() - i) n = line.size() - i;
    std::string_view character = line.substr(i, n);
    std::string cp932;
    if (!ConvertsExactly(character, cp932)) {
      std::fprintf(stderr, "kestran-forge: %s:%zu:%zu: \"%.*s\" has no exact CP932 form\n", file.c_str(),
                   lineNumber, column, static_cast<int>(character.size()), character.data());
      return;
    }
    i += n;
  }
  std::fprintf(stderr, "kestran-forge: %s:%zu: line does not convert to CP932\n", file.c_str(), lineNumber);
}

// Converts one script, line by line so that an error can name its line.
bool ConvertScript(const std::string& file, const std::string& utf8, std::string& cp932) {
  cp932.clear();
  if (!utf8.empty() && utf8.back() != '\n') {
    // The game never reads a last line that has no LF: it would be dropped without a word.
    size_t lines = 1;
    for (char c : utf8) lines += c == '\n';
    std::fprintf(stderr, "kestran-forge: %s:%zu: last line is not ended by LF\n", file.c_str(), lines);
    return false;
  }
  size_t lineNumber = 0;
  size_t start = 0;
  while (start < utf8.size()) {
    ++lineNumber;
    size_t end = utf8.find('\n', start);
    std::string_view line(utf8.data() + start, end - start);
    std::string converted;
    if (!ConvertsExactly(line, converted)) {
      ReportBadCharacter(file, lineNumber, line);
      return false;
    }
    cp932 += converted;
    cp932 += '\n';
    start = end + 1;
  }
  return true;
}

// Writes beside the target and renames, so a failed run never leaves a half-written script.
bool WriteWhole(const std::filesystem::path& path, const std::string& data) {
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) {
      std::filesystem::remove(temp);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) std::filesystem::remove(temp);
  return !error;
}

}  // namespace

int ForgeScripts(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestran-forge scripts ASSETS_DIR OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path sourceDir = std::filesystem::path(argv[0]) / "text";
  const std::filesystem::path outDir = std::filesystem::path(argv[1]) / "text";
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::fprintf(stderr, "kestran-forge: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
    return 1;
  }
  int failures = 0;
  for (int n = 1; n <= kStoryCount; ++n) {
    const std::string name = "story" + std::to_string(n) + ".txt";
    const std::string source = (sourceDir / name).string();
    std::string utf8;
    if (!ReadWhole(source, utf8)) {
      std::fprintf(stderr, "kestran-forge: cannot read %s\n", source.c_str());
      ++failures;
      continue;
    }
    std::string cp932;
    if (!ConvertScript(source, utf8, cp932)) {
      ++failures;
      continue;
    }
    if (!WriteWhole(outDir / name, cp932)) {
      std::fprintf(stderr, "kestran-forge: cannot write %s\n", (outDir / name).c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
