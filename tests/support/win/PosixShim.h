#pragma once
// The tests are written on Linux, and set up their surroundings with a few POSIX calls
// (environment variables, temporary folders) that Windows lacks. The Windows build
// force-includes this header into every test source, so those calls work there unchanged.
#ifdef _WIN32
#include <stdlib.h>

#include <cstring>
#include <string>

#include "platform/system/Environment.h"
#include "platform/system/TempFile.h"

inline int setenv(const char* name, const char* value, int overwrite) {
  platform::SetEnvironment(name, value, overwrite != 0);
  return 0;
}

// An empty value removes the variable on Windows.
inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

// The folder goes to the user's temporary folder, named after the template's last part
// ("/tmp/kestran-test-XXXXXX" gives kestran-test-…). Its name is longer than the
// template, so it comes back in storage of its own, valid until the thread's next call:
// the tests copy it at once.
inline char* mkdtemp(char* pattern) {
  std::string prefix = pattern;
  prefix = prefix.substr(prefix.find_last_of("/\\") + 1);
  if (prefix.size() >= 6 && prefix.compare(prefix.size() - 6, 6, "XXXXXX") == 0) prefix.resize(prefix.size() - 6);
  static thread_local std::string made;
  made = platform::MakeTempFolder(prefix);
  return made.empty() ? nullptr : made.data();
}
#endif
