#include "platform/sdl/SurfacePresenter.h"

#include <algorithm>
#include <cstddef>

#include "platform/sdl/StretchNearest.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <vector>
#endif

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// The page's canvas takes bytes in R, G, B, A order. The composed frame is turned round in
// WebAssembly into a buffer of the game's memory, and the canvas reads it from there: no copy
// into the browser's own memory first, which in a fresh buffer costs as much as the drawing.
EM_JS(void, PutFrameOnCanvas, (const uint8_t* rgba, int width, int height), {
  const canvas = Module["canvas"];
  const SDL2 = Module["SDL2"] || (Module["SDL2"] = {});
  if (SDL2.ctxCanvas !== canvas) {
    SDL2.ctx = Module["createContext"](canvas, false, true);
    SDL2.ctxCanvas = canvas;
  }
  SDL2.ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height), 0, 0);
});

// `frame` holds 0xAARRGGBB pixels.
bool PutOnCanvas(const SDL_Surface* frame) {
  static std::vector<uint32_t> rgba;
  const size_t count = static_cast<size_t>(frame->w) * static_cast<size_t>(frame->h);
  rgba.resize(count);
  for (int y = 0; y < frame->h; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                         static_cast<ptrdiff_t>(y) * frame->pitch);
    uint32_t* to = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(frame->w);
    for (int x = 0; x < frame->w; ++x) {
      const uint32_t p = from[x];  // 0xAARRGGBB
      to[x] = 0xFF000000u | (p & 0x0000FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
  PutFrameOnCanvas(reinterpret_cast<const uint8_t*>(rgba.data()), frame->w, frame->h);
  return true;
}
#endif

bool SameLayoutAsFrames(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  if (!SDL_IntersectRect(&a, &b, &r)) return SDL_Rect{0, 0, 0, 0};
  return r;
}

void FillBlock(const TargetPixels& canvas, const SDL_Rect& r, uint32_t value) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* row = canvas.pixels + static_cast<ptrdiff_t>(y) * canvas.pitch;
    std::fill(row + r.x, row + r.x + r.w, value);
  }
}

// The layer's straight alpha over the canvas, rounded as the UI kit rounds its own blends;
// its pixels are nearly all wholly clear or wholly opaque, which come out exact either way.
void BlendOver(const Picture& layer, const SDL_Rect& r, const TargetPixels& canvas, uint32_t setBits) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint32_t* from = layer.Row(y);
    uint32_t* to = canvas.pixels + static_cast<ptrdiff_t>(y) * canvas.pitch;
    for (int x = r.x; x < r.x + r.w; ++x) {
      const uint32_t s = from[x];
      const uint32_t a = s >> 24;
      if (a == 0) continue;
      if (a == 255) {
        to[x] = s | setBits;
        continue;
      }
      const uint32_t d = to[x];
      auto mix = [a](uint32_t dst, uint32_t src) { return (src * a + dst * (255 - a) + 127) / 255; };
      to[x] = setBits | (mix((d >> 16) & 0xFF, (s >> 16) & 0xFF) << 16) | (mix((d >> 8) & 0xFF, (s >> 8) & 0xFF) << 8) |
              mix(d & 0xFF, s & 0xFF);
    }
  }
}

}  // namespace

std::unique_ptr<SurfacePresenter> SurfacePresenter::Create(SDL_Window* window) {
  // Left to itself SDL may hand the window surface to a renderer as a texture, which is the
  // very cost this way avoids.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifndef __EMSCRIPTEN__
  // In a page the frame goes to the canvas from a surface of its own: the window surface,
  // another frame's worth of memory, is never made.
  if (!SDL_GetWindowSurface(window)) return nullptr;
#endif
  return std::unique_ptr<SurfacePresenter>(new SurfacePresenter(window));
}

SurfacePresenter::~SurfacePresenter() {
  if (staging_) SDL_FreeSurface(staging_);
}

void SurfacePresenter::OutputSize(int& width, int& height) {
  SDL_Surface* screen = WindowSurface();
  if (screen) {
    width = screen->w;
    height = screen->h;
  } else {
    SDL_GetWindowSize(window_, &width, &height);
  }
}

SDL_Surface* SurfacePresenter::WindowSurface() {
#ifdef __EMSCRIPTEN__
  return nullptr;
#else
  return SDL_GetWindowSurface(window_);
#endif
}

SDL_Surface* SurfacePresenter::Canvas(SDL_Surface* screen) {
  int width = 0, height = 0;
  if (screen) {
    if (SameLayoutAsFrames(screen->format->format)) return screen;
    width = screen->w;
    height = screen->h;
  } else {
    SDL_GetWindowSize(window_, &width, &height);
  }
  if (width <= 0 || height <= 0) return nullptr;
  if (!staging_ || staging_->w != width || staging_->h != height) {
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (staging_) SDL_SetSurfaceBlendMode(staging_, SDL_BLENDMODE_NONE);
  }
  return staging_;
}

bool SurfacePresenter::Show(const WindowLayers& layers) {
  SDL_Surface* screen = WindowSurface();
#ifndef __EMSCRIPTEN__
  if (!screen) return false;
#endif
  SDL_Surface* canvas = Canvas(screen);
  if (!canvas) return false;
  if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return false;
  const TargetPixels pixels{static_cast<uint32_t*>(canvas->pixels), canvas->w, canvas->h, canvas->pitch / 4};
  const uint32_t opaque = canvas->format->Amask;
  const SDL_Rect whole{0, 0, canvas->w, canvas->h};
  const SDL_Rect area = Intersection(layers.gameArea, whole);

  // Black where the game area leaves the window uncovered (under the menu strip).
  const SDL_Rect bands[4] = {{0, 0, whole.w, area.y},
                             {0, area.y + area.h, whole.w, whole.h - area.y - area.h},
                             {0, area.y, area.x, area.h},
                             {area.x + area.w, area.y, whole.w - area.x - area.w, area.h}};
  for (const SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) FillBlock(pixels, band, opaque);
  if (area.w > 0 && area.h > 0) {
    if (layers.frame) {
      const SourcePixels frame{layers.frame, layers.frameWidth, layers.frameHeight, layers.frameWidth};
      const TargetPixels target{pixels.pixels + static_cast<ptrdiff_t>(area.y) * pixels.pitch + area.x, area.w, area.h,
                                pixels.pitch};
      StretchNearest(frame, target, opaque);
    } else {
      FillBlock(pixels, area, opaque);
    }
  }
  if (layers.overlay) {
    const SDL_Rect layer{0, 0, layers.overlay->Width(), layers.overlay->Height()};
    const SDL_Rect part = Intersection(Intersection(layers.overlayPart, layer), whole);
    BlendOver(*layers.overlay, part, pixels, opaque);
  }
  if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
#ifdef __EMSCRIPTEN__
  // The composed frame (in the frames' own layout, whatever the window surface's) goes
  // straight to the page; the window surface is not used.
  return PutOnCanvas(canvas);
#endif
  if (canvas != screen && SDL_BlitSurface(canvas, nullptr, screen, nullptr) != 0) return false;
  return SDL_UpdateWindowSurface(window_) == 0;
}

bool SurfacePresenter::ReadPixels(const SDL_Rect& rect, uint32_t* pixels) {
  SDL_Surface* screen = WindowSurface();
#ifdef __EMSCRIPTEN__
  // In a page the frame is composed apart and never copied to a window surface.
  screen = Canvas(screen);
#endif
  if (!screen || rect.x < 0 || rect.y < 0 || rect.x + rect.w > screen->w || rect.y + rect.h > screen->h) return false;
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
  const auto* from = static_cast<const uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(rect.y) * screen->pitch +
                     rect.x * screen->format->BytesPerPixel;
  const bool ok = SDL_ConvertPixels(rect.w, rect.h, screen->format->format, from, screen->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, pixels, rect.w * 4) == 0;
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  for (int i = 0; ok && i < rect.w * rect.h; ++i) pixels[i] &= 0xFFFFFF;
  return ok;
}

}  // namespace platform
