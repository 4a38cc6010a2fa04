#include "platform/system/Spawn.h"

#include "platform/win/Win32.h"

namespace platform {

bool StartProgram(const std::string& path) {
  std::wstring file = win::Widen(path);
  if (file.find_first_of(L"\\/:") == std::wstring::npos) file = win::ProgramFolder() + L"\\" + file;
  const size_t slash = file.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
  // The file is named outright (so nothing searches for it) and the command line holds its
  // own name only: no arguments, no shell.
  std::wstring commandLine = L"\"" + file + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &started))
    return false;
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

std::string SiblingProgram(const std::string& name) { return name + ".exe"; }

}  // namespace platform
