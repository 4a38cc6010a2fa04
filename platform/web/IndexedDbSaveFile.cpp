#include <emscripten.h>

#include <cerrno>
#include <cstdio>

#include "platform/system/SaveFile.h"

// In the browser the save folder is a copy in memory of records kept in IndexedDB (see
// SaveFolder.js). A save writes the new contents aside in memory, stores that one file in
// IndexedDB and waits until the transaction has completed, and only then puts the new
// contents in place: a save that fails leaves both copies as they were, and one that
// succeeded survives a reload, a closed tab or a crash of the page.
namespace {

EM_ASYNC_JS(int, StoreInIndexedDb, (const char* pathText, const uint8_t* bytes, size_t size), {
  if (!Module.storeSaveFile) return 0;
  return (await Module.storeSaveFile(UTF8ToString(pathText), HEAPU8.slice(bytes, bytes + size))) ? 1 : 0;
});

EM_ASYNC_JS(int, ForgetInIndexedDb, (const char* pathText), {
  if (!Module.forgetSaveFile) return 0;
  return (await Module.forgetSaveFile(UTF8ToString(pathText))) ? 1 : 0;
});

}  // namespace

namespace platform {

bool ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  ok = ok && StoreInIndexedDb(path.c_str(), bytes.data(), bytes.size()) != 0;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Gone from the database first: a file still in memory but no longer stored only lasts until
// the page is left, never the other way round.
bool RemoveSavedFile(const std::string& path) {
  if (ForgetInIndexedDb(path.c_str()) == 0) return false;
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform
