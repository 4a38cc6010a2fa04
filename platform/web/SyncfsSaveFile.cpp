#include <emscripten.h>

#include <cstdio>

#include "platform/SaveFile.h"

// In the browser the save folder is a copy in memory of a folder kept in IndexedDB (see
// SaveFolder.js). A file is replaced there whole, then the folder is copied to IndexedDB
// before the game goes on, so a save survives a reload, a closed tab or a crash of the page.
namespace {

EM_ASYNC_JS(int, PersistSaveFolder, (), {
  if (!Module.persistSaves) return 1;
  return await Module.persistSaves();
});

}  // namespace

namespace platform {

bool ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return PersistSaveFolder() != 0;
}

}  // namespace platform
