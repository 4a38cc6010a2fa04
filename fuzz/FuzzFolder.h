#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Each fuzz target works in a private temporary folder laid out like a game folder.
inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/kestran-fuzz-XXXXXX";
    std::string made = mkdtemp(pattern);
    for (const char* sub : {"/save", "/pict", "/music", "/text"}) mkdir((made + sub).c_str(), 0755);
    if (chdir(made.c_str()) != 0) std::abort();
    return made;
  }();
  return folder;
}

inline void WriteFuzzFile(const char* path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Open file descriptors of this process, to catch a load that forgets to close one.
inline int OpenFileCount() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) std::abort();
  int n = 0;
  while (readdir(dir)) ++n;
  closedir(dir);
  return n;
}
