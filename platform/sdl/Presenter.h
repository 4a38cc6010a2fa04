#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/picture/Picture.h"

namespace platform {

// What the window shows, bottom to top: black, the game's frame scaled into the game area
// with nearest sampling, and the layer of menus and dialogs (straight alpha, as large as the
// window) of which only a part may need showing.
struct WindowLayers {
  const uint32_t* frame = nullptr;  // rows of 0xAARRGGBB, the alpha byte ignored; null before the first
  int frameWidth = 0;
  int frameHeight = 0;
  bool frameChanged = true;  // not the frame shown last time
  SDL_Rect gameArea{};
  const Picture* overlay = nullptr;  // null when nothing lies over the game
  bool overlayChanged = true;
  SDL_Rect overlayPart{};
};

// The way a window's picture reaches the screen. The game makes its frames in memory; what
// differs is how they are handed over: through SDL's renderer (a texture drawn by the GPU,
// or by whatever stands in for one) or by writing the window's own pixels. Both show the
// same pixels.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // "renderer" or "surface": the way in use, for the tests and for reports.
  virtual const char* Name() const = 0;
  // The window's size in pixels as drawn.
  virtual void OutputSize(int& width, int& height) = 0;
  // Draws the layers and puts them on the screen; false when a step failed.
  virtual bool Show(const WindowLayers& layers) = 0;
  // Whether putting a picture on the screen waits for the display's refresh.
  virtual bool WaitsForRefresh() const = 0;
  // The pixels last shown in `rect` (window pixels), as 0x00RRGGBB rows (tests look with it).
  virtual bool ReadPixels(const SDL_Rect& rect, uint32_t* pixels) = 0;
};

}  // namespace platform
