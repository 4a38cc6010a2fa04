#include <SDL.h>

#include <cstdlib>

#include "bench/Figures.h"
#include "game/graphics/Pictures.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// One presentation of the back buffer to a real SDL window, on the dummy video driver so
// it runs anywhere: the look for an unchanged frame, the upload into the streaming texture
// and the copy into the game area. One pixel changes each time, as in a running game: an
// unchanged frame is not drawn again.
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

}  // namespace

KESTRAN_BENCHMARK(BM_Present);
KESTRAN_FIGURE(present_vs_blend24, BM_Present, BM_Blend24, 1000.0);  // reported; no target yet
