#include "platform/text/FontFiles.h"

#include <sys/stat.h>

#include <string_view>

// The browser has no fontconfig: the web edition's data carries IPA's Gothic fonts, cut to
// the characters the game draws, in the game folder's fonts/ (the page's game folder is /),
// under names of their own (a cut font may not go by the original's file name). A build that
// runs under Node with the real file system (the headless runner) takes a game folder's fonts/
// when it has them, Debian's whole copies otherwise. Patterns are read for their family names
// only.
namespace platform {
namespace {

struct Family {
  std::string_view name;
  const char* cut;    // in the game folder's fonts/
  const char* whole;  // Debian's
};
// The fixed-pitch face first: what any Japanese request falls back on.
constexpr Family kFamilies[] = {
    {"IPAGothic", "fonts/kestran-gothic-subset.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"},
    {"IPAPGothic", "fonts/kestran-pgothic-subset.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"},
};

std::string Existing(const Family& family) {
  for (const char* path : {family.cut, family.whole}) {
    struct stat info;
    if (stat(path, &info) == 0) return path;
  }
  return {};
}

}  // namespace

bool FindGothicFont(FontFile& found) {
  found = FontFile{Existing(kFamilies[0]), 0};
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
      std::string path = Existing(family);
      if (!path.empty()) return path;
    }
    families = comma == std::string_view::npos ? std::string_view() : families.substr(comma + 1);
  }
  return Existing(kFamilies[0]);
}

}  // namespace

bool FindUiFont(const std::string& pattern, FontFile& found) {
  found = FontFile{FindByFamilies(pattern), 0};
  return !found.path.empty();
}

}  // namespace platform
