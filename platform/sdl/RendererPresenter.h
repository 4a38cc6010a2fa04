#pragma once
#include "platform/sdl/Presenter.h"

namespace platform {

// The frame goes into a streaming texture of SDL's renderer and is copied into the game
// area with nearest sampling; the menus and dialogs are a second texture blended over it.
// Where the renderer runs on a GPU this costs the processor next to nothing.
class RendererPresenter final : public Presenter {
 public:
  // Takes over `renderer`, made for the window.
  explicit RendererPresenter(SDL_Renderer* renderer);
  ~RendererPresenter() override;
  RendererPresenter(const RendererPresenter&) = delete;
  RendererPresenter& operator=(const RendererPresenter&) = delete;

  const char* Name() const override { return "renderer"; }
  void OutputSize(int& width, int& height) override;
  bool Show(const WindowLayers& layers) override;
  bool WaitsForRefresh() const override { return vsync_; }
  bool ReadPixels(const SDL_Rect& rect, uint32_t* pixels) override;

 private:
  // A streaming texture of `width` × `height` in `texture`, made anew (`made`) when there was
  // none of that size; false when none could be made.
  bool FitTexture(SDL_Texture*& texture, int width, int height, SDL_BlendMode blend, bool& made);

  SDL_Renderer* renderer_;
  SDL_Texture* game_ = nullptr;
  SDL_Texture* overlay_ = nullptr;
  bool vsync_ = false;  // the renderer took the request to wait for the refresh
};

}  // namespace platform
