/*
 * Walks the three data folders, sorts the file paths found and feeds each path, its bytes and its
 * size into one running 64-bit FNV-1a hash, printed as 16 hex digits. The order of feeding is part
 * of the result, so changing it changes the digest of unchanged data.
 */
#include "platform/replay/DataDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform::replay {
namespace {

class Fnv1a {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 1099511628211ull;
    }
  }
  void Add(const std::string& text) { Add(text.data(), text.size() + 1); }  // with its end
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace

std::string GameDataDigest() {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (const char* folder : {"pict", "music", "text"}) {
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->is_regular_file(ec)) files.push_back(it->path().generic_string());
    }
    ec.clear();
  }
  if (files.empty()) return {};
  // Directory iteration has no fixed order, so without the sort equal data could hash differently.
  std::sort(files.begin(), files.end());
  Fnv1a digest;
  std::vector<char> chunk(1 << 16);
  for (const std::string& file : files) {
    digest.Add(file);
    std::ifstream in(file, std::ios::binary);
    uint64_t size = 0;
    // A short last read fails but still reports its bytes: 70000 bytes arrive as 65536, then 4464.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
      digest.Add(chunk.data(), static_cast<size_t>(in.gcount()));
      size += static_cast<uint64_t>(in.gcount());
    }
    digest.Add(&size, sizeof size);  // little-endian on every system the game runs on
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value()));
  return text;
}

}  // namespace platform::replay
