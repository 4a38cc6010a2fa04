// Windows icon files (.ico) for the resource scripts, made from the PNG icons the data
// generator draws. Each size goes in as its PNG image, which Windows (since Vista) and Wine
// read directly; the pixels stay exactly those of the desktop icons on Linux.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/picture/Picture.h"
#include "tools/pack/Pack.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> png;
};

bool ReadImage(const char* path, Image& image) {
  platform::Picture picture;
  if (!platform::LoadPng(path, picture)) {
    std::fprintf(stderr, "kestran-pack: %s is no PNG picture the game reads\n", path);
    return false;
  }
  if (picture.Width() > 256 || picture.Height() > 256) {
    std::fprintf(stderr, "kestran-pack: %s is larger than an icon may be (256×256)\n", path);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  image.png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  image.width = picture.Width();
  image.height = picture.Height();
  return !in.bad();
}

}  // namespace

int PackIconCommand(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kestran-pack icon OUT.ico IN.png...\n");
    return 2;
  }
  std::vector<Image> images(static_cast<size_t>(argc - 1));
  for (int i = 1; i < argc; ++i)
    if (!ReadImage(argv[i], images[static_cast<size_t>(i - 1)])) return 1;

  std::vector<uint8_t> ico;
  Put16(ico, 0);  // reserved
  Put16(ico, 1);  // an icon (2 would be a cursor)
  Put16(ico, static_cast<uint32_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const Image& image : images) {
    ico.push_back(static_cast<uint8_t>(image.width & 0xFF));  // 256 is written as 0
    ico.push_back(static_cast<uint8_t>(image.height & 0xFF));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    Put16(ico, 1);   // planes
    Put16(ico, 32);  // bits per pixel
    Put32(ico, static_cast<uint32_t>(image.png.size()));
    Put32(ico, offset);
    offset += static_cast<uint32_t>(image.png.size());
  }
  for (const Image& image : images) ico.insert(ico.end(), image.png.begin(), image.png.end());

  return WriteFileWhole(argv[0], ico);
}
