#pragma once
#include <string>

namespace platform {

// Where the fonts are. On the desktop fontconfig knows; the web edition ships its fonts
// with its data and looks for them by family name.

// The game's own face: the font asked for as "ＭＳ ゴシック" (Japanese, monospaced), or
// the best-ranked font that covers Japanese. False when there is none.
bool FindGothicFontFile(std::string& file, int& index);

// The best match for a fontconfig pattern ("IPAPGothic,sans-serif:lang=ja"); empty when
// nothing matches.
std::string FindFontFile(const std::string& pattern);

}  // namespace platform
