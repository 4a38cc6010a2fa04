#include "platform/system/SaveFile.h"

#include "platform/win/Win32.h"

namespace platform {

// The new contents go to PATH.tmp and reach the disk before the move puts them in place.
bool ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
  const std::wstring target = win::Widen(path);
  const std::wstring temp = target + L".tmp";
  HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  const uint8_t* data = bytes.data();
  size_t size = bytes.size();
  while (ok && size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    ok = WriteFile(file, data, chunk, &written, nullptr) && written > 0;
    data += written;
    size -= written;
  }
  ok = ok && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  // The rename itself is written through before the call returns, so once it says yes the
  // new file is the one on the disk.
  if (!ok || !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

bool RemoveSavedFile(const std::string& path) {
  return DeleteFileW(win::Widen(path).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace platform
