/*
 * Times full-screen blends, scaled sprites and a page of text, all drawn into a 640×480 picture in
 * memory. Each benchmark prepares its pictures, positions and strings before its loop, so only the
 * drawing is timed. The blends are compared with a plain memory copy, and the sprites and text
 * with the 24-bit blend, so a slower BM_Blend24 makes those last two figures look better.
 */
#include <cstring>
#include <vector>

#include "bench/Figures.h"
#include "game/graphics/Pictures.h"
#include "game/graphics/Text.h"
#include "platform/system/Random.h"
#include "platform/text/TextEncoding.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr size_t kScreenBytes = static_cast<size_t>(kWidth) * kHeight * 4;  // 1,228,800

Picture Noise(int width, int height, int depth, bool alpha) {
  Picture p;
  p.Create(width, height, depth, alpha);
  for (int i = 0; i < width * height; ++i) {
    uint32_t a = alpha ? static_cast<uint32_t>(platform::Rand() % 256) : 0xFF;
    uint32_t word = a << 24;
    // No colour channel may exceed alpha: a = 100 gives % 101, so 0 to 100, and a = 0 leaves the
    // whole word zero. Opaque pixels get the full 0 to 255.
    for (int shift = 0; shift < 24; shift += 8)
      word |= static_cast<uint32_t>(platform::Rand()) % (a + 1) << shift;  // premultiplied
    p.Data()[i] = word;
  }
  return p;
}

Picture Screen() {
  Picture p;
  p.Create(kWidth, kHeight, 24);
  FillPicture(p, 0x203040);
  return p;
}

// The yardstick: copying three screens' worth of bytes, about what a blend reads and writes.
void BM_MemcpyFloor(benchmark::State& state) {
  std::vector<uint8_t> from(3 * kScreenBytes, 1), to(3 * kScreenBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

// Opacity 128 makes the opaque 24-bit source need mixing too, rather than a straight copy.
void FullScreenBlend(benchmark::State& state, bool alpha) {
  const Picture source = Noise(kWidth, kHeight, alpha ? 32 : 24, alpha);
  Picture back = Screen();
  const Rect all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    DrawPicture(source, back, all, all, 128);
    benchmark::DoNotOptimize(back.Data());
  }
}

void BM_Blend24(benchmark::State& state) { FullScreenBlend(state, false); }
void BM_Blend32(benchmark::State& state) { FullScreenBlend(state, true); }

// A stage's worth of shots: 200 sprites of a 25x25 cell drawn scaled to 15x30.
void BM_Sprites200(benchmark::State& state) {
  const Picture sheet = Noise(25 * 4, 25, 32, true);
  Picture back = Screen();
  struct Sprite {
    Rect from, to;
  };
  std::vector<Sprite> sprites;
  for (int i = 0; i < 200; ++i) {
    // The cells cycle through the sheet's four, so sprite 5 uses cell 1, columns 25 to 50. x is at
    // most 624 and y at most 449, which keeps each 15x30 target wholly on the screen.
    const int cell = i % 4, x = platform::Rand() % (kWidth - 15), y = platform::Rand() % (kHeight - 30);
    sprites.push_back({Rect{cell * 25, 0, cell * 25 + 25, 25}, Rect{x, y, x + 15, y + 30}});
  }
  for (auto _ : state) {
    for (const Sprite& s : sprites) DrawPicture(sheet, back, s.from, s.to, 255);
    benchmark::DoNotOptimize(back.Data());
  }
}

// One page of dialogue as the story scene draws it: the speaker's name and three lines.
void BM_TextPage(benchmark::State& state) {
  Picture back = Screen();
  const std::string name = platform::Utf8ToCp932("アリシア");
  const std::string lines[] = {
      platform::Utf8ToCp932("「こちらケストラン一番機、これより敵の防空圏に入る。」"),
      platform::Utf8ToCp932("「了解。雲の下は嵐よ、高度を落としすぎないで。」"),
      platform::Utf8ToCp932("遠くで雷が鳴り、機体がわずかに揺れた。"),
  };
  for (auto _ : state) {
    DrawTextCentered(back, Rect{40, 330, 200, 354}, name);
    // The rows start at 362, 384 and 406, each 20 high with a gap of 2.
    for (int i = 0; i < 3; ++i) DrawTextWrapped(back, Rect{40, 362 + 22 * i, 600, 362 + 22 * i + 20}, lines[i]);
    benchmark::DoNotOptimize(back.Data());
  }
}

// The macro turns the function's name into the benchmark's name, and the figures below look it up
// by that text. A misspelt name in a figure still compiles, but main then skips the figure without
// a message.
KESTRAN_BENCHMARK(BM_MemcpyFloor);
KESTRAN_BENCHMARK(BM_Blend24);
KESTRAN_BENCHMARK(BM_Blend32);
KESTRAN_BENCHMARK(BM_Sprites200);
KESTRAN_BENCHMARK(BM_TextPage);

KESTRAN_FIGURE(blend24_vs_floor, BM_Blend24, BM_MemcpyFloor, 1.6);
KESTRAN_FIGURE(blend32_vs_floor, BM_Blend32, BM_MemcpyFloor, 2.4);
// 200 sprites of 15x30 cover 90,000 pixels against the blend's 307,200, so this target leaves room
// for scaling and the cost of each call.
KESTRAN_FIGURE(sprites_vs_blend24, BM_Sprites200, BM_Blend24, 1.2);
KESTRAN_FIGURE(textpage_vs_blend24, BM_TextPage, BM_Blend24, 1.0);

}  // namespace
