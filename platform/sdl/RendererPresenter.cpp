/*
 * Shows a window picture by clearing to black, drawing the game frame, blending the overlay over
 * it and presenting the result. Show keeps one texture per layer between calls; FitTexture
 * replaces it when the size differs and says so, which tells Show that the pixels must be uploaded
 * again. A failed step makes Show return false, but the remaining layers are still tried and
 * presented.
 */
#include "platform/sdl/RendererPresenter.h"

namespace platform {

RendererPresenter::RendererPresenter(SDL_Renderer* renderer) : renderer_(renderer) {
  vsync_ = SDL_RenderSetVSync(renderer_, 1) == 0;
}

RendererPresenter::~RendererPresenter() {
  // Textures go first: destroying the renderer frees its textures, and these pointers would then
  // dangle.
  if (overlay_) SDL_DestroyTexture(overlay_);
  if (game_) SDL_DestroyTexture(game_);
  SDL_DestroyRenderer(renderer_);
}

void RendererPresenter::OutputSize(int& width, int& height) { SDL_GetRendererOutputSize(renderer_, &width, &height); }

bool RendererPresenter::FitTexture(SDL_Texture*& texture, int width, int height, SDL_BlendMode blend, bool& made) {
  int w = 0, h = 0;
  made = false;
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return true;
  if (texture) SDL_DestroyTexture(texture);
  made = true;
  texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  // The failed creation left null in `texture`, so the next call tries again and the destructor
  // skips it.
  if (!texture) return false;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, blend);
  return true;
}

bool RendererPresenter::Show(const WindowLayers& layers) {
  bool ok = SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255) == 0 && SDL_RenderClear(renderer_) == 0;
  if (layers.frame) {
    bool fresh = false;
    if (FitTexture(game_, layers.frameWidth, layers.frameHeight, SDL_BLENDMODE_NONE, fresh)) {
      // A new texture has no defined contents, so it is filled even when the frame is unchanged.
      if (layers.frameChanged || fresh)
        ok = SDL_UpdateTexture(game_, nullptr, layers.frame, layers.frameWidth * 4) == 0 && ok;
      ok = SDL_RenderCopy(renderer_, game_, nullptr, &layers.gameArea) == 0 && ok;
    } else {
      ok = false;
    }
  }
  if (layers.overlay) {
    const Picture& overlay = *layers.overlay;
    bool fresh = false;
    if (FitTexture(overlay_, overlay.Width(), overlay.Height(), SDL_BLENDMODE_BLEND, fresh)) {
      if (layers.overlayChanged || fresh)
        ok = SDL_UpdateTexture(overlay_, nullptr, overlay.Data(), overlay.Width() * 4) == 0 && ok;
      // The same rectangle serves as source and target, so the overlay is drawn unscaled at its
      // own coordinates.
      ok = SDL_RenderCopy(renderer_, overlay_, &layers.overlayPart, &layers.overlayPart) == 0 && ok;
    } else {
      ok = false;
    }
  }
  SDL_RenderPresent(renderer_);
  return ok;
}

bool RendererPresenter::ReadPixels(const SDL_Rect& rect, uint32_t* pixels) {
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, pixels, rect.w * 4) != 0) return false;
  // Drops the alpha byte: 0xFF102030 becomes 0x102030.
  for (int i = 0; i < rect.w * rect.h; ++i) pixels[i] &= 0xFFFFFF;
  return true;
}

}  // namespace platform
