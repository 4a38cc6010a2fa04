/*
 * Turns a data file into its scrambled form or back, and holds the file writer that the icon
 * command shares. The whole input is read into memory, transformed in place and handed to
 * WriteFileWhole, so IN and OUT may name the same file. A wrong call returns 2, a failed read or
 * write 1.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/formats/ByteScramble.h"
#include "tools/pack/Pack.h"

int PackBytesCommand(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[0], "scramble") != 0 && std::strcmp(argv[0], "unscramble") != 0)) {
    std::fprintf(stderr, "usage: kestran-pack bytes scramble|unscramble IN OUT\n");
    return 2;
  }
  const bool scramble = std::strcmp(argv[0], "scramble") == 0;
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kestran-pack: cannot read %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "kestran-pack: error reading %s\n", argv[1]);
    return 1;
  }
  if (scramble) bytescramble::Scramble(data.data(), data.size());
  else bytescramble::Unscramble(data.data(), data.size());

  return WriteFileWhole(argv[2], data);
}

int WriteFileWhole(const char* path, const std::vector<uint8_t>& bytes) {
  // Beside the target, so the rename stays within one directory: "a.bin" is built as "a.bin.part".
  const std::string temp = std::string(path) + ".part";
  {
    // The inner scope closes the stream before the rename, so the file isn't moved while still
    // open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "kestran-pack: cannot write %s\n", path);
      std::remove(temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), path) != 0) {
    std::fprintf(stderr, "kestran-pack: cannot write %s: %s\n", path, std::strerror(errno));
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
