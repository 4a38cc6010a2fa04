/*
 * Converts text between code pages and UTF-16 and finds the program's folder. The converters ask
 * Windows for the size first, then fill a string of that size; NarrowPath uses both to test
 * whether a path survives. Failed conversions give an empty string.
 */
#include "platform/win/Win32.h"

#include <vector>

namespace platform::win {

std::wstring Widen(std::string_view text, UINT codePage) {
  // Windows treats a zero length as an error, so empty text returns early.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, text.data(), size, out.data(), n);
  return out;
}

std::string Narrow(std::wstring_view text, UINT codePage) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  if (n > 0) WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

std::string NarrowPath(const std::wstring& path) {
  std::string narrow = Narrow(path);
  // A character the code page lacks comes back different, which reveals the loss.
  if (Widen(narrow) == path) return narrow;
  const DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (n == 0) return narrow;
  std::wstring shortPath(n, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), n);
  // n counted the terminating null, written does not: 21 becomes 20.
  shortPath.resize(written);
  return written > 0 ? Narrow(shortPath) : narrow;
}

std::wstring ProgramFolder() {
  // Paths may be longer than MAX_PATH: grow until the whole name fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A cut-off name fills the buffer: 260 returned for 260 slots, so 520 is tried next.
    if (n < buffer.size()) {
      std::wstring path(buffer.data(), n);
      const size_t slash = path.find_last_of(L"\\/");
      return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform::win
