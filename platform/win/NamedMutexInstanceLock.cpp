#include "platform/system/InstanceLock.h"

#include <filesystem>

#include "platform/win/Win32.h"

namespace platform {

InstanceLock::~InstanceLock() {
  if (held_ >= 0) CloseHandle(reinterpret_cast<HANDLE>(held_));
}

std::string InstanceLock::DefaultFolder() {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::string() : temp.string();
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name, const std::string& folder) {
  if (held_ >= 0) return Result::kAcquired;
  std::wstring mutexName = win::Widen(name);
  if (!folder.empty()) {
    const std::wstring place = win::Widen(folder);
    const DWORD attributes = GetFileAttributesW(place.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Result::kFailed;
    // Kernel object names may not hold backslashes.
    mutexName += L"@";
    for (wchar_t c : place) mutexName += c == L'\\' ? L'/' : c;
  }
  // Created owned, held until the process ends and never closed before: a second copy finds
  // it already there. The handle is not inherited by programs this one starts.
  HANDLE mutex = CreateMutexW(nullptr, TRUE, mutexName.c_str());
  if (!mutex) return Result::kFailed;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return Result::kHeldElsewhere;
  }
  held_ = reinterpret_cast<intptr_t>(mutex);
  return Result::kAcquired;
}

}  // namespace platform
