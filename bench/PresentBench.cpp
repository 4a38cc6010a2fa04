#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/Figures.h"
#include "game/graphics/Pictures.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StretchNearest.h"

namespace {

// One presentation of the back buffer to a real SDL window, on the dummy video driver so
// it runs anywhere: the look for an unchanged frame and the copy into the game area (the
// dummy driver renders in software, so the window writes its surface; KESTRAN_RENDERER=
// accelerated measures SDL's renderer instead). One pixel changes each time, as in a
// running game: an unchanged frame is not drawn again.
void BM_Present(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  platform::SdlPlatform sdl;
  if (!sdl.ok() || !sdl.window.Create("KESTRAN")) {
    state.SkipWithError("no SDL window");
    return;
  }
  Picture back;
  back.Create(640, 480, 24);
  FillPicture(back, 0x406080);
  uint32_t shade = 0;
  for (auto _ : state) {
    back.At(639, 479) = ++shade & 0xFFFFFF;
    benchmark::DoNotOptimize(sdl.window.Present(back));
  }
  sdl.window.Destroy();
}

// Full screen 2 without a GPU: the 640×480 frame stretched over a 1024×768 screen by the
// game's own nearest-neighbour copy, and by SDL's scaled blit between two surfaces of the
// same layout, which is what SDL's software renderer does with it.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

void BM_StretchOurs(benchmark::State& state) {
  std::vector<uint32_t> frame(640 * 480, 0x406080), screen(kScreenWidth * kScreenHeight);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i * 2654435761u);
  const platform::SourcePixels from{frame.data(), 640, 480, 640};
  const platform::TargetPixels to{screen.data(), kScreenWidth, kScreenHeight, kScreenWidth};
  for (auto _ : state) {
    platform::StretchNearest(from, to, 0);
    benchmark::DoNotOptimize(screen.data());
  }
}

void BM_StretchSdl(benchmark::State& state) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!frame || !screen) {
    state.SkipWithError("no SDL surfaces");
  } else {
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    auto* pixels = static_cast<uint32_t*>(frame->pixels);
    for (int i = 0; i < 640 * 480; ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u);
    for (auto _ : state) {
      benchmark::DoNotOptimize(SDL_BlitScaled(frame, nullptr, screen, nullptr));
      benchmark::DoNotOptimize(screen->pixels);
    }
  }
  SDL_FreeSurface(frame);
  SDL_FreeSurface(screen);
}

}  // namespace

KESTRAN_BENCHMARK(BM_Present);
KESTRAN_BENCHMARK(BM_StretchOurs);
KESTRAN_BENCHMARK(BM_StretchSdl);
KESTRAN_FIGURE(present_vs_blend24, BM_Present, BM_Blend24, 1000.0);  // reported; no target yet
// Ours should cost no more than SDL's, or full screen 2 would be better left to SDL.
KESTRAN_FIGURE(stretch_vs_sdl, BM_StretchOurs, BM_StretchSdl, 1.0);
