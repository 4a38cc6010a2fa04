#include "platform/system/ProgramArguments.h"
#include "platform/win/Win32.h"

#include <shellapi.h>

namespace platform {

// argv is in the ANSI code page, where a name in another script comes out as question marks:
// the wide command line has it as typed or dropped.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(win::Narrow(wide[i], CP_UTF8));
  LocalFree(wide);
  return arguments;
}

std::string ArgumentFilePath(const std::string& utf8) {
  if (utf8.empty()) return {};
  const std::wstring path = win::Widen(utf8, CP_UTF8);
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (written == 0 || written >= size) return {};
  full.resize(written);
  return win::NarrowPath(full);
}

}  // namespace platform
