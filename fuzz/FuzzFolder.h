#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Each fuzz target works in a private temporary folder laid out like a game folder.
inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/kestran-fuzz-XXXXXX";
    std::string made = mkdtemp(pattern);
    std::string save = made + "/save";
    std::string pict = made + "/pict";
    mkdir(save.c_str(), 0755);
    mkdir(pict.c_str(), 0755);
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
