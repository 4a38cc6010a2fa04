#include "platform/system/InstanceLock.h"

#include "platform/win/Win32.h"

namespace platform {

InstanceLock::~InstanceLock() {
  if (held_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(held_));
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name, const std::string& folder) {
  if (held_ >= 0) return Result::kAcquired;
  const std::wstring place = win::Widen(folder);
  CreateDirectoryW(place.c_str(), nullptr);
  // The folder held open while the file is opened, and not to be deleted or renamed meanwhile:
  // the lock is the one in this folder.
  HANDLE dir = CreateFileW(place.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (dir == INVALID_HANDLE_VALUE) return Result::kFailed;
  // Opened with no sharing at all: while this handle lives, any other process, of any user
  // or session, is refused the file. Windows closes it when the process ends, even after a
  // crash. The handle is not inherited by programs this one starts.
  const std::wstring file = place + L"\\." + win::Widen(name) + L".lock";
  HANDLE lock = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  const DWORD error = GetLastError();
  CloseHandle(dir);
  if (lock == INVALID_HANDLE_VALUE) return error == ERROR_SHARING_VIOLATION ? Result::kHeldElsewhere : Result::kFailed;
  held_ = reinterpret_cast<intptr_t>(lock);
  return Result::kAcquired;
}

}  // namespace platform
