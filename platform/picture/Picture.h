#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture/Rect.h"

namespace platform {

// A picture held in memory: empty, or a bitmap of width × height at a depth of 24 or 32
// bits. Pixels are always kept as 32-bit words 0xAARRGGBB (bytes B, G, R, A in memory);
// a 24-bit picture ignores its alpha byte. Only 32-bit pictures loaded from PNG files with
// an alpha channel carry the alpha flag; their colours are stored premultiplied.
class Picture {
 public:
  bool IsNull() const { return width_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Depth() const { return depth_; }
  bool HasAlpha() const { return hasAlpha_; }

  // Creates a bitmap filled with zeros; false for a bad size or depth.
  bool Create(int width, int height, int depth, bool hasAlpha = false);
  void Destroy();

  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t& At(int x, int y) { return Row(y)[x]; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  int depth_ = 0;
  bool hasAlpha_ = false;
  std::vector<uint32_t> pixels_;
};

// Reads a PNG file (a Linux path). 8-bit RGB becomes a 24-bit picture, 8-bit RGBA and
// grey with alpha a 32-bit picture with alpha; palette, plain grey and 16-bit files are
// refused. Colours are taken as stored. False, with the target emptied, on any failure.
bool LoadPng(const std::string& path, Picture& target);
// Writes a picture as 8-bit RGB (24-bit pictures) or RGBA (32-bit), colours as stored.
bool SavePng(const std::string& path, const Picture& picture);

// Blends a source rectangle into a destination rectangle of the target, scaling with
// nearest sampling when the sizes differ (each destination pixel takes the source pixel
// under its centre) and clipping to the target. With k = opacity/255 and a = source
// alpha/255: colour = src*k + dst*(1 - k) for a source without alpha, and
// src*k + dst*(1 - a*k) for one with alpha, within one level of the exact value rounded.
// Where the source rectangle leaves the source picture nothing is drawn; empty or
// inverted rectangles draw nothing. False when either picture is empty.
bool Blend(const Picture& source, Picture& target, const Rect& sourceRect, const Rect& destRect, int opacity);

// Fills the whole picture with 0x00BBGGRR; false when it is empty.
bool Fill(Picture& picture, uint32_t colourBgr);

}  // namespace platform
