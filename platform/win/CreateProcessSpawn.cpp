#include "platform/system/Spawn.h"

#include "platform/win/Win32.h"

namespace platform {
namespace {

// One argument as the started program's CommandLineToArgvW reads it back: in quotes, a quote
// escaped, and the backslashes before a quote (or before the closing one) doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

bool StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
  std::wstring file = win::Widen(path);
  if (file.find_first_of(L"\\/:") == std::wstring::npos) file = win::ProgramFolder() + L"\\" + file;
  const size_t slash = file.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
  // The file is named outright (so nothing searches for it); no shell reads the command line.
  std::wstring commandLine = L"\"" + file + L"\"";
  for (const std::string& argument : arguments) commandLine += L" " + Quoted(win::Widen(argument, CP_UTF8));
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
