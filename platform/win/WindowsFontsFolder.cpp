#include "platform/text/FontFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/win/Win32.h"

namespace platform {
namespace {

// IPAGothic ships beside the program (with its licence) for machines without MS Gothic:
// a fixed-pitch Japanese Gothic made for the same use.
constexpr wchar_t kShippedFont[] = L"ipag.ttf";

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FontsFolder() {
  wchar_t windows[MAX_PATH];
  const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(windows, n) + L"\\Fonts" : std::wstring();
}

// The face of a font collection whose family has this (English) name.
bool FindFace(const std::string& file, const char* family, int& index) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return false;
  bool found = false;
  FT_Long faces = 1;
  for (FT_Long i = 0; i < faces && !found; ++i) {
    FT_Face face;
    if (FT_New_Face(library, file.c_str(), i, &face) != 0) break;
    faces = face->num_faces;
    if (face->family_name && std::string(face->family_name) == family) {
      index = static_cast<int>(i);
      found = true;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return found;
}

// MS Gothic's collection holds MS Gothic, MS UI Gothic and MS PGothic.
bool FindInstalled(const char* family, FontFile& found) {
  const std::wstring folder = FontsFolder();
  if (folder.empty() || !IsFile(folder + L"\\msgothic.ttc")) return false;
  const std::string path = win::NarrowPath(folder + L"\\msgothic.ttc");
  if (!FindFace(path, family, found.index)) return false;
  found.path = path;
  return true;
}

bool FindShipped(FontFile& found) {
  const std::wstring path = win::ProgramFolder() + L"\\" + kShippedFont;
  if (!IsFile(path)) return false;
  found.path = win::NarrowPath(path);
  found.index = 0;
  return true;
}

}  // namespace

bool FindGothicFont(FontFile& found) { return FindInstalled("MS Gothic", found) || FindShipped(found); }

// Windows has no fontconfig: the pattern names Linux fonts. Menus and dialogs of Japanese
// Windows programs use MS UI Gothic.
bool FindUiFont(const std::string&, FontFile& found) { return FindInstalled("MS UI Gothic", found) || FindShipped(found); }

}  // namespace platform
