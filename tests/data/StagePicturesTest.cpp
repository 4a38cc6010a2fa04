// The stage pictures as the game loads them from the built data: sizes and depths, the cell
// layouts the stage draws from, and the seamless joint of the two scrolling panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/graphics/Pictures.h"

namespace {

class StagePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(KESTRAN_GAME_DIR) / "pict" / "tama.png"))
      GTEST_SKIP() << "the game data is not built (build the kestran_pictures target)";
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(KESTRAN_GAME_DIR);
  }
  void TearDown() override {
    if (!saved_.empty()) std::filesystem::current_path(saved_);
  }
  static Picture Load(const std::string& name) {
    Picture picture;
    EXPECT_TRUE(LoadPicture("pict\\" + name, picture)) << name;
    return picture;
  }
  static int Alpha(const Picture& p, int x, int y) { return static_cast<int>(p.At(x, y) >> 24); }
  // Opaque pixels in a cell.
  static int Covered(const Picture& p, int left, int top, int w, int h) {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) n += Alpha(p, x, y) > 8;
    return n;
  }

 private:
  std::filesystem::path saved_;
};

TEST_F(StagePictures, LoadWithTheirSizesAndDepths) {
  struct Case {
    const char* name;
    int width, height;
    bool alpha;
  };
  const Case cases[] = {
      {"acture_shou.png", 70, 250, true}, {"tama.png", 100, 225, true},      {"effect.png", 1600, 960, true},
      {"effect2.png", 160, 160, true},    {"sally.png", 640, 480, false},    {"continue.png", 250, 100, true},
      {"gameover.png", 250, 100, true},   {"score.png", 250, 50, true},      {"score_frame.png", 350, 326, true},
      {"enemy1.png", 250, 50, true},      {"enemy2.png", 100, 100, true},    {"enemy3.png", 50, 50, true},
      {"enemy4.png", 550, 50, true},      {"boss1.png", 4500, 150, true},    {"meter.png", 180, 50, true},
      {"meter_no.png", 180, 50, true},    {"enemy_meter.png", 480, 26, true}, {"stage1_1.png", 640, 480, false},
      {"stage1_2.png", 640, 480, false},  {"stage1_3.png", 640, 480, false},
  };
  for (const Case& c : cases) {
    Picture p = Load(c.name);
    EXPECT_EQ(p.Width(), c.width) << c.name;
    EXPECT_EQ(p.Height(), c.height) << c.name;
    EXPECT_EQ(p.HasAlpha(), c.alpha) << c.name;
    EXPECT_EQ(p.Depth(), c.alpha ? 32 : 24) << c.name;
  }
}

// Every cell the stage draws from holds a picture, and where a craft or an enemy shot can be
// hit there is something solid to see.
TEST_F(StagePictures, EveryCellTheStageDrawsHasContentOverItsHitCore) {
  struct Sheet {
    const char* name;
    int cellW, cellH;
    std::vector<std::pair<int, int>> cells;
    int coreX, coreY;  // a point of the hit core inside each cell, or -1 for none
  };
  auto row = [](int count, int step, int y) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < count; ++i) cells.push_back({i * step, y});
    return cells;
  };
  const Sheet sheets[] = {
      {"acture_shou.png", 70, 50, {{0, 0}, {0, 50}, {0, 100}, {0, 150}, {0, 200}}, 31, 25},
      {"tama.png", 25, 25, row(2, 25, 0), 12, 11},
      {"tama.png", 25, 25, {{0, 25}, {0, 175}}, 12, 12},
      {"tama.png", 25, 25, row(4, 25, 50), 12, 12},
      {"tama.png", 25, 25, row(4, 25, 75), 12, 12},
      {"tama.png", 25, 25, row(4, 25, 100), 12, 12},
      {"tama.png", 25, 25, {{0, 200}}, 12, 12},
      {"effect.png", 160, 160, row(10, 160, 0), -1, -1},
      {"effect.png", 160, 160, row(10, 160, 160), -1, -1},
      {"effect.png", 160, 160, row(10, 160, 640), -1, -1},
      {"effect.png", 160, 160, {{0, 320}, {0, 480}, {0, 800}, {160, 800}}, 80, 80},
      {"enemy1.png", 50, 50, row(5, 50, 0), 27, 25},
      {"enemy2.png", 100, 100, {{0, 0}}, 52, 52},
      {"enemy3.png", 50, 50, {{0, 0}}, 25, 30},
      {"enemy4.png", 50, 50, row(11, 50, 0), 25, 30},
      {"boss1.png", 150, 150, row(30, 150, 0), 78, 66},
  };
  for (const Sheet& s : sheets) {
    Picture p = Load(s.name);
    ASSERT_FALSE(p.IsNull()) << s.name;
    for (const auto& [x, y] : s.cells) {
      EXPECT_GT(Covered(p, x, y, s.cellW, s.cellH), s.cellW * s.cellH / 40) << s.name << " cell " << x << "," << y;
      if (s.coreX >= 0) {
        EXPECT_GT(Alpha(p, x + s.coreX, y + s.coreY), 200) << s.name << " cell " << x << "," << y;
      }
    }
  }
}

// The beam's cell is stretched sideways across the screen, so all its columns must match.
TEST_F(StagePictures, BeamCellIsTheSameInEveryColumn) {
  Picture tama = Load("tama.png");
  ASSERT_FALSE(tama.IsNull());
  for (int y = 25; y < 50; ++y)
    for (int x = 1; x < 25; ++x) ASSERT_EQ(tama.At(x, y), tama.At(0, y)) << "row " << y - 25 << " column " << x;
  EXPECT_EQ(Alpha(tama, 0, 25 + 12), 255);
}

// The panels alternate forever: 1_2 then 1_3 then 1_2 again. Each joint repeats one column.
TEST_F(StagePictures, ScrollingPanelsJoinSeamlesslyBothWays) {
  Picture a = Load("stage1_2.png"), b = Load("stage1_3.png");
  ASSERT_FALSE(a.IsNull());
  ASSERT_FALSE(b.IsNull());
  int varied = 0;
  for (int y = 0; y < 480; ++y) {
    EXPECT_EQ(a.At(639, y) & 0xFFFFFFu, b.At(0, y) & 0xFFFFFFu) << "1_2 → 1_3, row " << y;
    EXPECT_EQ(b.At(639, y) & 0xFFFFFFu, a.At(0, y) & 0xFFFFFFu) << "1_3 → 1_2, row " << y;
    varied += (a.At(320, y) & 0xFFFFFFu) != (a.At(0, y) & 0xFFFFFFu);
  }
  EXPECT_GT(varied, 100) << "a panel of flat colour would join trivially";
}

}  // namespace
