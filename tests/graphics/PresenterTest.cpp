// How the SDL window shows frames: SDL's renderer where a GPU draws, the window's own pixels
// where the renderer would only emulate one, KESTRAN_RENDERER to force either; and both ways
// show the same pixels, at 1x below the menu strip and stretched in full screen 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/shell/ShellResources.h"
#include "platform/sdl/PresenterChoice.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StretchNearest.h"
#include "tests/graphics/PresenterFixtures.h"
#include "tests/support/GameHarness.h"

using platform::PresenterKind;
using platform::PresenterRequest;

// Needs no window, since the request, the flags and the renderer's name all come in as arguments.
// A recognised request wins over both others and its letter case does not count. An empty or
// unknown one behaves as if unset, and then the surface is chosen for a software renderer or a
// rasterizer's name.
TEST(PresenterChoice, TheRequestElseWhetherTheRendererHasAGpu) {
  constexpr Uint32 kGpu = SDL_RENDERER_ACCELERATED;
  constexpr Uint32 kSoftware = SDL_RENDERER_SOFTWARE;
  struct Case {
    const char* variable;  // KESTRAN_RENDERER, null when unset
    Uint32 flags;
    const char* glRenderer;
    PresenterKind expected;
  };
  // The first row guards the name match: a real GPU's driver may mention LLVM too, so LLVM alone
  // must not count as software. The zink row holds llvmpipe inside a longer name, so comparing
  // whole names or beginnings would miss it.
  const Case cases[] = {
      {nullptr, kGpu, "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)",
       PresenterKind::kRenderer},
      {nullptr, kGpu, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", PresenterKind::kRenderer},
      {nullptr, kGpu, "", PresenterKind::kRenderer},  // Direct3D, Metal: not OpenGL, no name
      {nullptr, kGpu, "llvmpipe (LLVM 15.0.6, 256 bits)", PresenterKind::kSurface},
      {nullptr, kGpu, "softpipe", PresenterKind::kSurface},
      {nullptr, kGpu, "Software Rasterizer", PresenterKind::kSurface},  // Mesa's swrast
      {nullptr, kGpu, "zink (llvmpipe (LLVM 15.0.6, 256 bits))", PresenterKind::kSurface},
      {nullptr, kSoftware, "", PresenterKind::kSurface},
      {"accelerated", kSoftware, "", PresenterKind::kRenderer},
      {"accelerated", kGpu, "llvmpipe (LLVM 15.0.6, 256 bits)", PresenterKind::kRenderer},
      {"Accelerated", kGpu, "LLVMPIPE", PresenterKind::kRenderer},
      {"software", kGpu, "NVIDIA GeForce GTX 1080/PCIe/SSE2", PresenterKind::kSurface},
      {"SOFTWARE", kGpu, "", PresenterKind::kSurface},
      {"gpu", kGpu, "llvmpipe (LLVM 15.0.6, 256 bits)", PresenterKind::kSurface},  // unknown: chosen
      {"", kGpu, "NVIDIA GeForce GTX 1080/PCIe/SSE2", PresenterKind::kRenderer},
  };
  for (const Case& c : cases) {
    // A std::string cannot be built from null, so the unset case gets a printable name.
    SCOPED_TRACE(std::string(c.variable ? c.variable : "(unset)") + " / " + c.glRenderer);
    EXPECT_EQ(platform::ChoosePresenter(platform::ParsePresenterRequest(c.variable), c.flags, c.glRenderer),
              c.expected);
  }
}

TEST(PresenterChoice, KestranRendererChoosesTheWindowsWayOnTheDummyDriver) {
  GameHarness harness;
  // Keeps the value found at the start and puts it back when the test ends, also when an ASSERT
  // leaves early.
  ScopedVariable renderer("KESTRAN_RENDERER");
  struct Case {
    const char* variable;
    const char* expected;
  };
  // SDL's renderer on the dummy driver is its software one: left alone, the window writes
  // its own pixels.
  const Case cases[] = {{nullptr, "surface"}, {"software", "surface"}, {"accelerated", "renderer"},
                        {"anything", "surface"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable ? c.variable : "(unset)");
    // Set before the platform and window exist, so that the choice is made under this value. Each
    // pass builds both afresh.
    renderer.Set(c.variable);
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    ASSERT_TRUE(sdl.window.Create("KESTRAN"));
    EXPECT_STREQ(sdl.window.PresenterName(), c.expected);
  }
}

// The sizes cover a plain copy, uneven enlarging, shrinking and a full screen. The source's
// neighbouring pixels differ, so sampling one pixel off fails.
TEST(StretchNearest, EachPixelTakesTheSourcePixelUnderItsCentre) {
  const Picture frame = PatternFrame(7, 5);
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{7, 5}, Case{16, 8}, Case{11, 13}, Case{3, 2}, Case{1024, 768}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // One column of slack on the right: the copy keeps to its own block.
    std::vector<uint32_t> target(static_cast<size_t>(c.width + 1) * c.height, 0xDEADBEEF);
    // The last number in each brace is the row pitch in pixels, here one more than the target's
    // width. The final argument is or-ed into every pixel written. Frame pixels have a zero top
    // byte, so a target pixel left at 0xDEADBEEF cannot pass for a written one.
    platform::StretchNearest({frame.Data(), 7, 5, 7}, {target.data(), c.width, c.height, c.width + 1}, 0xFF000000u);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // The half matters: at width 16, x = 2 gives 2.5 * 7 / 16 = 1.09, source column 1, while
        // the left edge would give 0.875, column 0. With the odd sizes 7 and 5 a centre never
        // falls exactly between two source pixels, so rounding cannot tip the result.
        const int sx = static_cast<int>(std::floor((x + 0.5) * 7 / c.width));
        const int sy = static_cast<int>(std::floor((y + 0.5) * 5 / c.height));
        ASSERT_EQ(target[static_cast<size_t>(y) * (c.width + 1) + x], frame.At(sx, sy) | 0xFF000000u)
            << "at " << x << "," << y;
      }
      ASSERT_EQ(target[static_cast<size_t>(y) * (c.width + 1) + c.width], 0xDEADBEEFu);
    }
  }
}

TEST(Presenters, BothShowTheSamePixelsOnTheDummyDriver) {
  GameHarness harness;
  ScopedVariable renderer("KESTRAN_RENDERER");
  const Picture frame = PatternFrame(640, 480);
  for (const platform::WindowForm form : {platform::WindowForm::kWindowed, platform::WindowForm::kDesktopFullScreen}) {
    const bool stretched = form == platform::WindowForm::kDesktopFullScreen;
    SCOPED_TRACE(stretched ? "full screen 2" : "windowed");
    Shown shown[2];
    const char* requests[2] = {"accelerated", "software"};
    // One platform lives at a time. Its pixels are copied into shown before it is destroyed, so
    // the two ways can be compared after the loop.
    for (int i = 0; i < 2; ++i) {
      renderer.Set(requests[i]);
      platform::SdlPlatform sdl;
      ASSERT_TRUE(sdl.ok()) << sdl.error();
      ASSERT_TRUE(sdl.window.Create("KESTRAN"));
      sdl.window.SetMenu(GameMenu());
      // The windowed pass keeps the form that Create gives.
      if (stretched) sdl.window.SetForm(form);
      ASSERT_TRUE(sdl.window.Present(frame));
      shown[i].area = sdl.window.GameArea();
      int w = 0, h = 0;
      SDL_GetWindowSize(sdl.window.handle(), &w, &h);
      // ReadPixels gets a bare pointer, so the buffer must already hold the whole window. The
      // width is kept as the row length by which CountDifferencesFromFrame finds the game area.
      shown[i].pixels.resize(static_cast<size_t>(w) * h);
      shown[i].width = w;
      ASSERT_TRUE(sdl.window.ReadPixels(SDL_Rect{0, 0, w, h}, shown[i].pixels.data()));
    }
    EXPECT_EQ(shown[0].area.w, shown[1].area.w);
    EXPECT_EQ(shown[0].area.h, shown[1].area.h);
    if (stretched) {
      EXPECT_GT(shown[1].area.w, 640) << "full screen 2 stretches over the screen";
    } else {
      EXPECT_EQ(shown[1].area.y, platform::ui::theme::kMenuStripHeight);
      // Index 630 is column 630 of the top row, which lies in the strip above the game area.
      EXPECT_EQ(shown[1].pixels[630], platform::ui::theme::kFace) << "the menu strip";
    }
    // Windows of different sizes fail here too, as CountDifferences then returns the larger pixel
    // count.
    EXPECT_EQ(CountDifferences(shown[0].pixels, shown[1].pixels), 0u) << "the two ways differ";
    // Agreement alone could mean two equally wrong pictures, so one of them is also held against
    // the frame.
    EXPECT_EQ(CountDifferencesFromFrame(shown[1], frame), 0u) << "the game area is not the frame, nearest-sampled";
  }
}
