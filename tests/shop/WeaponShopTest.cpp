#include <gtest/gtest.h>

#include <string>

#include "game/graphics/Text.h"
#include "game/resources/Texts.h"
#include "game/shop/ShopCursor.h"
#include "game/shop/WeaponCatalogue.h"
#include "tests/support/GameHarness.h"

namespace {

InputState Held(bool up, bool down) {
  InputState in;
  in.up = up;
  in.down = down;
  return in;
}

}  // namespace

TEST(ShopCursor, MovesOncePerPressStopsAtTheEndsAndUpWins) {
  struct Pass {
    bool up, down;
    int row;
    bool sound;
  };
  const Pass passes[] = {
      {true, false, 0, true},    // at the top: the press sounds, the cursor stays
      {true, false, 0, false},   // still held: nothing
      {false, false, 0, false},  // released
      {false, true, 1, true},    // a new press moves one row
      {false, true, 1, false},   // held: no repeat
      {true, true, 0, true},     // both held: up wins, and it is a new press of up
      {true, true, 0, false},
      {false, true, 1, true},  // down alone after up: a new press
  };
  ShopCursor cursor;
  for (size_t i = 0; i < std::size(passes); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cursor.Step(Held(passes[i].up, passes[i].down)), passes[i].sound);
    EXPECT_EQ(cursor.row(), passes[i].row);
  }
  for (int i = 0; i < 20; ++i) {
    cursor.Step(Held(false, false));
    cursor.Step(Held(false, true));
  }
  EXPECT_EQ(cursor.row(), ShopCursor::kLastRow);
  EXPECT_TRUE(cursor.Step(Held(false, false)) == false && cursor.Step(Held(false, true)));
  EXPECT_EQ(cursor.row(), ShopCursor::kLastRow);
}

TEST(WeaponCatalogue, NamesTheEquippedWeaponOfEachButton) {
  WeaponLoadout loadout;
  EXPECT_STREQ(EquippedName(loadout, FireButton::Z), "機関銃");
  EXPECT_STREQ(EquippedName(loadout, FireButton::X), "小型レーザー");
  EXPECT_STREQ(EquippedName(loadout, FireButton::C), "ナパーム");
  loadout.weaponX = 4;  // a C weapon on the X button shows an empty box
  EXPECT_EQ(EquippedName(loadout, FireButton::X), nullptr);
}

class WeaponShopScene : public ::testing::Test {
 protected:
  // Presses a key at `at` seconds and lets it go 50 ms later.
  void Tap(double at, int key) {
    h.vp.queue.KeyDownAt(static_cast<long>(at * 1000), key);
    h.vp.queue.KeyUpAt(static_cast<long>(at * 1000) + 50, key);
  }
  GameHarness h;
};

TEST_F(WeaponShopScene, EquipsOwnedWeaponsIgnoresOthersAndLeavesThroughSortie) {
  // The marks picture: top half red (owned), bottom half green (equipped).
  Picture marks;
  marks.Create(20, 40, 24);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 20; ++x) marks.At(x, y) = y < 20 ? 0xFF0000u : 0x00FF00u;
  h.WritePicture("pict\\buki_btn.png", marks);
  Game& game = h.MakeGame();

  uint64_t presented = 0;
  uint32_t lastMarks[9] = {};  // the mark column of the last frame shown
  h.vp.window.onPresent = [&](const Picture& frame) {
    for (int row = 0; row < 9; ++row) lastMarks[row] = frame.At(355, 75 + 20 * row) & 0xFFFFFF;
    if (presented++) return;
    // Fresh settings: rows 0, 3, 6 equipped, 1, 4, 7 owned, 2, 5, 8 not owned (no mark, a price).
    const char* const prices[9] = {"", "", "50000", "", "", "100000", "", "", "100000"};
    for (int row = 0; row < 9; ++row) {
      uint32_t colour = frame.At(355, 75 + 20 * row) & 0xFFFFFF;
      uint32_t expected = row % 3 == 0 ? 0x00FE00u : row % 3 == 1 ? 0xFE0000u : 0u;
      EXPECT_EQ(colour, expected) << "row " << row;
      // The price column shows exactly "所持済み" or the price, drawn right-aligned.
      const Rect cell = MakeRect(240, 65 + 20 * row, 329, 85 + 20 * row);
      Picture reference;
      reference.Create(640, 480, 24);
      DrawTextRight(reference, cell, row % 3 == 2 ? std::string(prices[row]) : Sjis("所持済み"));
      int differing = 0;
      for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
          differing += (frame.At(x, y) & 0xFFFFFF) != (reference.At(x, y) & 0xFFFFFF);
      EXPECT_EQ(differing, 0) << "row " << row;
    }
  };
  Tap(0.1, platform::kKeyDown);    // row 1: 散弾銃, owned
  Tap(0.2, platform::kKeyReturn);  // Z becomes weapon 2
  Tap(0.3, platform::kKeyDown);    // row 2: レールガン, not owned
  Tap(0.4, platform::kKeyReturn);  // nothing
  for (int i = 0; i < 7; ++i) Tap(0.5 + 0.1 * i, platform::kKeyDown);
  Tap(1.5, platform::kKeyReturn);  // row 9: sortie

  WeaponLoadout loadout;
  ASSERT_TRUE(game.WeaponShop(loadout));
  EXPECT_EQ(loadout.weaponZ, 2);
  EXPECT_EQ(loadout.weaponX, 7);
  EXPECT_EQ(loadout.weaponC, 4);
  EXPECT_EQ(game.settings.points, 0) << "the shop never spends points";
  EXPECT_GE(h.vp.clock.NowMs(), 1500);
  // The first frame was looked at above, and the last one shows the gun's mark moved: owned
  // (red) on row 0, equipped (green) on row 1. Nothing clears the screen between frames here,
  // so a mark drawn again and again comes out at full 255 rather than 254.
  ASSERT_GT(presented, 1u);
  std::string shown;
  for (uint32_t c : lastMarks) {
    const int red = c >> 16 & 0xFF, green = c >> 8 & 0xFF, blue = c & 0xFF;
    shown += red > 250 && green == 0 && blue == 0 ? 'o' : green > 250 && red == 0 && blue == 0 ? 'e' : c == 0 ? '-' : '?';
  }
  EXPECT_EQ(shown, "oe-eo-eo-");
}

TEST_F(WeaponShopScene, QuitEndsTheShopWithFalse) {
  Game& game = h.MakeGame();
  h.vp.queue.QuitAt(100);
  WeaponLoadout loadout;
  EXPECT_FALSE(game.WeaponShop(loadout));
  EXPECT_EQ(loadout.weaponZ, 1);
}
