#include "platform/system/Paths.h"

#include "platform/win/Win32.h"

namespace platform {

std::string ToNativePath(std::string_view gamePath) {
  // Backslashes are the system's own separator; only the encoding changes, and only when
  // the system's code page is not CP932 already.
  if (GetACP() == 932) return std::string(gamePath);
  return win::Narrow(win::Widen(gamePath, 932));
}

bool EnterGameFolder() {
  const DWORD attributes = GetFileAttributesW(L"pict");
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  const std::wstring folder = win::ProgramFolder();
  return !folder.empty() && SetCurrentDirectoryW(folder.c_str()) != 0;
}

}  // namespace platform
