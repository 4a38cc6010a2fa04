/*
 * Reads and writes PNG files through libpng's simplified API. Loading checks the file's own
 * format, sizes the target to match, then has libpng write straight into its pixels as BGRA.
 * Saving passes 32-bit pixels as they lie and repacks 24-bit ones as RGB.
 */
#include <png.h>

#include <cstring>

#include "platform/picture/Picture.h"

namespace platform {

bool LoadPng(const std::string& path, Picture& target) {
  // Emptied first, so the early returns below leave no old picture behind.
  target.Destroy();
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Copied now because image.format is later overwritten with the requested output format.
  const png_uint_32 format = image.format;
  const bool palette = (format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  const bool colour = (format & PNG_FORMAT_FLAG_COLOR) != 0;
  const bool alpha = (format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const bool sixteen = (format & PNG_FORMAT_FLAG_LINEAR) != 0;
  // Grey passes only with alpha.
  if (palette || sixteen || (!colour && !alpha)) {
    png_image_free(&image);
    return false;
  }
  if (!target.Create(static_cast<int>(image.width), static_cast<int>(image.height), alpha ? 32 : 24, alpha)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;
  // Create allows at most 2^28 pixels, so a row is at most 2^30 bytes and the signed stride cannot
  // overflow.
  if (!png_image_finish_read(&image, nullptr, target.Data(), static_cast<png_int_32>(image.width * 4), nullptr)) {
    png_image_free(&image);
    target.Destroy();
    return false;
  }
  // libpng fills missing alpha with 255; clearing it gives 24-bit pixels the zero top byte that
  // Fill also writes.
  if (!alpha) {
    for (int y = 0; y < target.Height(); ++y) {
      uint32_t* row = target.Row(y);
      for (int x = 0; x < target.Width(); ++x) row[x] &= 0x00FFFFFFu;
    }
  }
  return true;
}

bool SavePng(const std::string& path, const Picture& picture) {
  if (picture.IsNull()) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  image.format = picture.Depth() == 32 ? PNG_FORMAT_BGRA : PNG_FORMAT_BGRA;
  if (picture.Depth() == 24) {
    // Write RGB only: drop the unused alpha byte.
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.Width()) * picture.Height() * 3);
    size_t i = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      const uint32_t* row = picture.Row(y);
      for (int x = 0; x < picture.Width(); ++x) {
        // Red goes first, as PNG_FORMAT_RGB expects: 0x00112233 becomes 0x11, 0x22, 0x33.
        rgb[i++] = static_cast<uint8_t>(row[x] >> 16);
        rgb[i++] = static_cast<uint8_t>(row[x] >> 8);
        rgb[i++] = static_cast<uint8_t>(row[x]);
      }
    }
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), picture.Width() * 3, nullptr) != 0;
  }
  return png_image_write_to_file(&image, path.c_str(), 0, picture.Data(), picture.Width() * 4, nullptr) != 0;
}

}  // namespace platform
