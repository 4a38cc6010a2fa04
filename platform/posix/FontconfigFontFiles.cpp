#include "platform/text/FontFiles.h"

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

// Characters a usable face must have: hiragana, katakana and a common kanji.
constexpr FcChar32 kJapaneseProbe[] = {0x3042, 0x30A2, 0x6F22};

bool CoversJapanese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (FcChar32 c : kJapaneseProbe)
    if (!FcCharSetHasChar(chars, c)) return false;
  return true;
}

}  // namespace

// Asks for the font the texts were written for; fontconfig ranks the fonts it has by
// that request, and the best one that really covers Japanese is taken.
bool FindGothicFont(FontFile& found) {
  if (!FcInit()) return false;
  FcPattern* request = FcPatternCreate();
  FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>("ＭＳ ゴシック"));
  FcPatternAddString(request, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(request, FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcFontSet* ranked = FcFontSort(nullptr, request, FcFalse, nullptr, &result);
  bool ok = false;
  for (int i = 0; ranked && i < ranked->nfont && !ok; ++i) {
    FcPattern* font = ranked->fonts[i];
    FcChar8* path = nullptr;
    if (!CoversJapanese(font) || FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) continue;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &found.index) != FcResultMatch) found.index = 0;
    found.path = reinterpret_cast<const char*>(path);
    ok = true;
  }
  if (ranked) FcFontSetDestroy(ranked);
  FcPatternDestroy(request);
  return ok;
}

bool FindUiFont(const std::string& pattern, FontFile& found) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return false;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcChar8* path = nullptr;
  const bool ok = match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (ok) {
    found.path = reinterpret_cast<char*>(path);
    found.index = 0;
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pat);
  return ok;
}

}  // namespace platform
