#include "platform/system/TempFile.h"

#include <fcntl.h>
#include <io.h>

#include "platform/win/Win32.h"

namespace platform {
namespace {

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();  // ends in a backslash
}

}  // namespace

// The C runtime's tmpfile() makes its file in the root of the current drive, which a user
// without administrator rights may not write to: the file goes to the user's own temporary
// folder instead, and the system deletes it when its last handle closes.
std::FILE* OpenTempFile() {
  const std::wstring folder = TempFolder();
  wchar_t name[MAX_PATH];
  if (folder.empty() || GetTempFileNameW(folder.c_str(), L"kst", 0, name) == 0) return nullptr;
  HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DeleteFileW(name);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "w+b");
  if (!file) _close(fd);
  return file;
}

std::string MakeTempFolder(const std::string& prefix) {
  const std::wstring folder = TempFolder();
  if (folder.empty()) return {};
  const std::wstring start = folder + win::Widen(prefix);
  // A name nobody has taken yet: the process id and a counter, tried until one is free.
  unsigned seed = GetCurrentProcessId() * 7919u + GetTickCount();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::wstring path = start + std::to_wstring(seed + static_cast<unsigned>(attempt));
    if (CreateDirectoryW(path.c_str(), nullptr)) return win::NarrowPath(path);
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

}  // namespace platform
