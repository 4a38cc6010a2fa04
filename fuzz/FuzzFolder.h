#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Each fuzz target works in a private temporary folder laid out like a game folder.
inline const std::string& FuzzFolder() {
  // Never destroyed, so that the exit hook below can still read it.
  static const std::string& folder = *new std::string([] {
    // In memory where possible: saving syncs to disk, which would slow each run a hundredfold.
    struct stat shm;
    const bool inMemory = stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && access("/dev/shm", W_OK) == 0;
    std::string pattern = inMemory ? "/dev/shm/kestran-fuzz-XXXXXX" : "/tmp/kestran-fuzz-XXXXXX";
    const char* madePath = mkdtemp(pattern.data());
    if (!madePath) std::abort();
    std::string made = madePath;
    for (const char* sub : {"/save", "/pict", "/music", "/text"}) mkdir((made + sub).c_str(), 0755);
    if (chdir(made.c_str()) != 0) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzFolder(), ignored);
    });
    return made;
  }());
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
