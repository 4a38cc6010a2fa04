#include "platform/text/FontFiles.h"

#include <sys/stat.h>

#include <string_view>

// The browser has no fontconfig: the web edition's data carries IPA's Gothic fonts, cut to
// the characters the game draws, in the game folder's fonts/ (the page's game folder is /).
// A build that runs under Node with the real file system (the headless runner) takes a game
// folder's fonts/ when it has them, Debian's whole copies otherwise. Patterns are read for
// their family names only.
namespace platform {
namespace {

constexpr const char* kFolders[] = {"fonts/", "/usr/share/fonts/opentype/ipafont-gothic/"};

struct Family {
  std::string_view name;
  const char* file;
};
// The fixed-pitch face first: what any Japanese request falls back on.
constexpr Family kFamilies[] = {{"IPAGothic", "ipag.ttf"}, {"IPAPGothic", "ipagp.ttf"}};

std::string Existing(const char* file) {
  for (const char* folder : kFolders) {
    const std::string path = std::string(folder) + file;
    struct stat info;
    if (stat(path.c_str(), &info) == 0) return path;
  }
  return {};
}

}  // namespace

bool FindGothicFont(FontFile& found) {
  found = FontFile{Existing(kFamilies[0].file), 0};
  return !found.path.empty();
}

namespace {

std::string FindByFamilies(const std::string& pattern) {
  // The families before the first ':' in the order given, then the fixed-pitch face.
  std::string_view families(pattern);
  families = families.substr(0, families.find(':'));
  while (!families.empty()) {
    const size_t comma = families.find(',');
    const std::string_view name = families.substr(0, comma);
    for (const Family& family : kFamilies) {
      if (family.name != name) continue;
      std::string path = Existing(family.file);
      if (!path.empty()) return path;
    }
    families = comma == std::string_view::npos ? std::string_view() : families.substr(comma + 1);
  }
  return Existing(kFamilies[0].file);
}

}  // namespace

bool FindUiFont(const std::string& pattern, FontFile& found) {
  found = FontFile{FindByFamilies(pattern), 0};
  return !found.path.empty();
}

}  // namespace platform
