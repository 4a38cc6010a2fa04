#pragma once
#include <string>

namespace platform {

// Where the fonts are. A found font is a file and the index of the face inside it (font
// collections hold several).
struct FontFile {
  std::string path;  // as the C runtime's file functions take it
  int index = 0;
};

// The font the game's texts were written for, "ＭＳ ゴシック", or the closest fixed-pitch
// Japanese Gothic there is; false when no font covers Japanese.
bool FindGothicFont(FontFile& found);

// The font for the UI kit's menus and dialogs. `pattern` is a fontconfig pattern
// ("IPAPGothic,IPAGothic,sans-serif:lang=ja"), read where fontconfig is the system's way to
// find fonts. False when there is none.
bool FindUiFont(const std::string& pattern, FontFile& found);

}  // namespace platform
