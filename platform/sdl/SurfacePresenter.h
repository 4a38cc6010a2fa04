#pragma once
#include "platform/sdl/Presenter.h"

namespace platform {

// The frame is written straight into the window's own pixels (SDL's window surface; on X11
// a shared-memory image the server copies from) and the menus and dialogs blended over it,
// all by the processor. Without a GPU this is far cheaper than SDL's renderer, which then
// runs a whole 3D pipeline in software to copy one picture. In a web page the composed frame
// goes to the page's 2D canvas in one block instead of through the window surface.
class SurfacePresenter final : public Presenter {
 public:
  // Null when the window gives no surface. The window must have no renderer.
  static std::unique_ptr<SurfacePresenter> Create(SDL_Window* window);
  ~SurfacePresenter() override;
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  const char* Name() const override { return "surface"; }
  void OutputSize(int& width, int& height) override;
  bool Show(const WindowLayers& layers) override;
  bool WaitsForRefresh() const override { return false; }
  bool ReadPixels(const SDL_Rect& rect, uint32_t* pixels) override;

 private:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  // SDL's window surface; none in a page.
  SDL_Surface* WindowSurface();
  // Where to draw: the window surface itself when its pixels are 32-bit words laid out as
  // the game's, else a surface of that layout the size of the window, converted afterwards
  // (in a page, handed to its canvas).
  SDL_Surface* Canvas(SDL_Surface* screen);

  SDL_Window* window_;
  SDL_Surface* staging_ = nullptr;
};

}  // namespace platform
