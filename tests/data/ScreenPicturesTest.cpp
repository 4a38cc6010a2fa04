// The built screen, story, shop and launcher pictures: each loads the way the game or the
// launcher loads it, at the size and depth its scene draws it with, and the places where
// the game writes text or scrolls stay usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/graphics/Pictures.h"
#include "platform/picture/Picture.h"

namespace {

namespace fs = std::filesystem;

// Runs with the game folder as working directory, as the game does, and restores it.
class ScreenPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(KESTRAN_GAME_DIR) / "pict" / "title.png"))
      GTEST_SKIP() << "the game's pictures are not built (build the kestran_pictures target)";
    saved_ = fs::current_path();
    fs::current_path(KESTRAN_GAME_DIR);
  }
  void TearDown() override {
    if (!saved_.empty()) fs::current_path(saved_);
  }
  static Picture Load(const std::string& name) {
    Picture p;
    EXPECT_TRUE(LoadPicture("pict\\" + name, p)) << name;
    return p;
  }

 private:
  fs::path saved_;
};

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }
uint32_t Brightest(uint32_t pixel) {
  return std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
}

TEST_F(ScreenPictures, EveryPictureLoadsAtItsSizeAndDepth) {
  struct Case {
    const char* name;
    int width, height;
    bool alpha;
  };
  const Case cases[] = {
      {"hexalith.png", 640, 480, false},      {"title.png", 640, 480, false},
      {"start.png", 132, 36, true},           {"load.png", 106, 36, true},
      {"option.png", 156, 36, true},          {"exit.png", 92, 36, true},
      {"progressbar.png", 306, 30, false},    {"progressbar_parts.png", 28, 22, false},
      {"loading.png", 290, 28, false},        {"prologue_back.png", 640, 480, false},
      {"prologue.png", 640, 1280, true},      {"message.png", 640, 190, true},
      {"next.png", 16, 16, true},             {"title_back.png", 640, 480, false},
      {"chara_shou.png", 320, 420, true},     {"chara_rin.png", 320, 420, true},
      {"chara_kanzaki.png", 320, 420, true},  {"chara_oyaji.png", 320, 420, true},
      {"shou_futuu_mini.png", 120, 120, true}, {"rin_mini.png", 120, 120, true},
      {"kanzaki_mini.png", 120, 120, true},   {"oyaji_futuu_mini.png", 120, 120, true},
      {"buki_frame.png", 350, 250, true},     {"buki_frame2.png", 200, 36, true},
      {"buki_btn.png", 20, 40, true},
  };
  for (const Case& c : cases) {
    Picture p = Load(c.name);
    EXPECT_EQ(p.Width(), c.width) << c.name;
    EXPECT_EQ(p.Height(), c.height) << c.name;
    EXPECT_EQ(p.Depth(), c.alpha ? 32 : 24) << c.name;
    EXPECT_EQ(p.HasAlpha(), c.alpha) << c.name;
  }
  for (int i = 1; i <= 6; ++i) {
    Picture back = Load("back" + std::to_string(i) + ".png");
    EXPECT_TRUE(back.Width() == 640 && back.Height() == 480 && back.Depth() == 24) << "back" << i;
    Picture card = Load("title_card" + std::to_string(i) + ".png");
    EXPECT_TRUE(card.HasAlpha() && card.Width() <= 640 && card.Height() <= 480) << "title_card" << i;
  }
}

// The game writes white text over the message window and scrolls the prologue from below
// the screen: the writing places must stay dark, and the text must begin near the top of
// its sheet and still be on screen when the scroll stops.
TEST_F(ScreenPictures, TextPlacesStayReadable) {
  Picture message = Load("message.png");
  ASSERT_FALSE(message.IsNull());
  struct Area {
    int left, top, right, bottom;
  };
  for (Area a : {Area{163, 58, 601, 157}, Area{40, 14, 129, 36}}) {
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x) {
        ASSERT_LT(Brightest(message.At(x, y)), 96u) << "bright pixel at " << x << "," << y;
        ASSERT_GT(Alpha(message.At(x, y)), 100u) << "see-through pixel at " << x << "," << y;
      }
  }

  Picture prologue = Load("prologue.png");
  ASSERT_FALSE(prologue.IsNull());
  auto rowHasInk = [&](int y) {
    for (int x = 0; x < prologue.Width(); ++x)
      if (Alpha(prologue.At(x, y)) > 128) return true;
    return false;
  };
  int first = -1, last = -1;
  for (int y = 0; y < prologue.Height(); ++y)
    if (rowHasInk(y)) {
      if (first < 0) first = y;
      last = y;
    }
  EXPECT_GE(first, 20);
  EXPECT_LE(first, 80);
  EXPECT_GE(last, prologue.Height() - 480) << "the scroll would end on an empty screen";
}

// Each highlight is drawn at full size over its plain word in the title: its middle must
// be solid enough to cover that word.
TEST_F(ScreenPictures, MenuHighlightsCoverTheirWords) {
  for (const char* name : {"start.png", "load.png", "option.png", "exit.png"}) {
    Picture p = Load(name);
    ASSERT_FALSE(p.IsNull()) << name;
    EXPECT_GT(Alpha(p.At(p.Width() / 2, p.Height() / 2)), 200u) << name;
    EXPECT_EQ(Alpha(p.At(0, 0)), 0u) << name << " has no soft edge";
  }
}

TEST(LauncherPictures, BannerAndIconsArePlainPngs) {
  const fs::path dir = KESTRAN_GAME_DIR;
  if (!fs::exists(dir / "banner.png")) GTEST_SKIP() << "the launcher's pictures are not built";
  platform::Picture banner;
  ASSERT_TRUE(platform::LoadPng((dir / "banner.png").string(), banner));
  EXPECT_EQ(banner.Width(), 200);
  EXPECT_EQ(banner.Height(), 250);
  EXPECT_FALSE(banner.HasAlpha());
  struct Icon {
    const char* name;
    int size;
  };
  for (Icon icon : {Icon{"kestran-16.png", 16}, Icon{"kestran-32.png", 32}, Icon{"kestran-48.png", 48},
                    Icon{"kestran-256.png", 256}, Icon{"kestran-launcher-48.png", 48},
                    Icon{"kestran-launcher-256.png", 256}}) {
    platform::Picture p;
    ASSERT_TRUE(platform::LoadPng((dir / "icons" / icon.name).string(), p)) << icon.name;
    EXPECT_EQ(p.Width(), icon.size) << icon.name;
    EXPECT_EQ(p.Height(), icon.size) << icon.name;
    EXPECT_TRUE(p.HasAlpha()) << icon.name;
    EXPECT_EQ(Alpha(p.At(0, 0)), 0u) << icon.name << ": the roundel's corner should be clear";
    EXPECT_GT(Alpha(p.At(icon.size / 2, icon.size / 2)), 200u) << icon.name;
  }
}

}  // namespace
