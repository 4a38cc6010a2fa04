#include "platform/sdl/PresenterChoice.h"

#include <cstring>
#include <string>

#include "platform/sdl/RendererPresenter.h"
#include "platform/sdl/SurfacePresenter.h"

namespace platform {
namespace {

#if defined(_WIN32) && !defined(_WIN64)
#define KESTRAN_GL_CALL __stdcall
#else
#define KESTRAN_GL_CALL
#endif

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// OpenGL's name for the renderer behind SDL's, asked of the context the renderer made
// current; empty when it is not OpenGL or does not say.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char*(KESTRAN_GL_CALL*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool Contains(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && SDL_tolower(static_cast<unsigned char>(text[i + k])) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

}  // namespace

PresenterRequest ParsePresenterRequest(const char* value) {
  if (!value) return PresenterRequest::kChoose;
  if (SDL_strcasecmp(value, "accelerated") == 0) return PresenterRequest::kAccelerated;
  if (SDL_strcasecmp(value, "software") == 0) return PresenterRequest::kSoftware;
  return PresenterRequest::kChoose;
}

bool RendersInSoftware(Uint32 rendererFlags, std::string_view glRenderer) {
  if (rendererFlags & SDL_RENDERER_SOFTWARE) return true;
  for (std::string_view rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (Contains(glRenderer, rasterizer)) return true;
  return false;
}

PresenterKind ChoosePresenter(PresenterRequest request, Uint32 rendererFlags, std::string_view glRenderer) {
  switch (request) {
    case PresenterRequest::kAccelerated:
      return PresenterKind::kRenderer;
    case PresenterRequest::kSoftware:
      return PresenterKind::kSurface;
    case PresenterRequest::kChoose:
      break;
  }
  return RendersInSoftware(rendererFlags, glRenderer) ? PresenterKind::kSurface : PresenterKind::kRenderer;
}

std::unique_ptr<Presenter> MakePresenter(SDL_Window* window) {
  const PresenterRequest request = ParsePresenterRequest(SDL_getenv("KESTRAN_RENDERER"));
#ifdef __EMSCRIPTEN__
  // In a page the canvas goes to the browser, which composites it whatever draws it: a 2D
  // canvas takes the picture as it is, with no WebGL context and shaders to set up first
  // (a quarter of a second at the start where WebGL runs in software).
  if (request != PresenterRequest::kAccelerated)
    if (auto surface = SurfacePresenter::Create(window)) return surface;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) return std::make_unique<RendererPresenter>(renderer);
#endif
  if (request == PresenterRequest::kSoftware) {
    if (auto surface = SurfacePresenter::Create(window)) return surface;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (ChoosePresenter(request, info.flags, GlRendererName(renderer)) == PresenterKind::kRenderer)
      return std::make_unique<RendererPresenter>(renderer);
    SDL_DestroyRenderer(renderer);
  }
  if (auto surface = SurfacePresenter::Create(window)) return surface;
  // Neither the renderer SDL picked nor the surface: its software renderer, as a last try.
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer) return std::make_unique<RendererPresenter>(renderer);
  return nullptr;
}

}  // namespace platform
