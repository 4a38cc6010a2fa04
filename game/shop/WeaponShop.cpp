/*
 * Runs the weapon shop as a loop of its own inside the game. Each pass pumps messages, redraws the
 * whole screen into the back buffer, reads the input and presents the picture. A selection is
 * written straight into the caller's loadout, and the next pass draws its boxes and marks from
 * there. The sortie row ends the loop with true, a stopped message pump with false, and both ways
 * out silence the sound bank.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/flow/Game.h"
#include "game/graphics/Text.h"
#include "game/resources/Texts.h"
#include "game/shop/ShopCursor.h"
#include "game/shop/WeaponCatalogue.h"

namespace {

struct ShopPictures {
  Picture background, listFrame, messageWindow, equippedBox, marks, shopkeeper;

  void Load() {
    LoadPicture("pict\\back4.png", background);
    LoadPicture("pict\\buki_frame.png", listFrame);
    LoadPicture("pict\\message.png", messageWindow);
    LoadPicture("pict\\buki_frame2.png", equippedBox);
    LoadPicture("pict\\buki_btn.png", marks);
    LoadPicture("pict\\oyaji_futuu_mini.png", shopkeeper);
  }
};

// Draws a whole picture unscaled with its top-left at (x, y).
void DrawWhole(const Picture& picture, Picture& target, int x, int y) {
  DrawPicture(picture, target, MakeRect(0, 0, picture.Width(), picture.Height()),
              MakeRect(x, y, x + picture.Width(), y + picture.Height()), 255);
}

// Row 0 covers y 65 to 85 and row 9 covers 245 to 265. The price and mark columns repeat this
// 20-pixel step in their own rectangles, so they must change along with it.
Rect RowRect(int row) { return MakeRect(36, 65 + 20 * row, 230, 85 + 20 * row); }

// The shop's texts, converted once to the game's encoding.
struct ShopTexts {
  std::vector<std::string> labels, names, prices;
  std::string owned = Sjis("所持済み");
  std::string keeper = Sjis("親父");
  std::string greeting = Sjis("よう、どの武器を装備するんだい？　3つあるタイプの武器を1つずつ選ぶんだぜ。");
  std::string pointsLabel = Sjis("残りポイント：");

  ShopTexts() {
    for (const WeaponEntry& w : kWeaponCatalogue) {
      labels.push_back(Sjis(w.label));
      names.push_back(Sjis(w.name));
      // Prices are plain ASCII digits and need no conversion.
      prices.push_back(w.price);
    }
    // Added after the nine weapons, so it lands at index 9, which is kSortieRow. Labels thus has
    // one entry more than prices, which may be indexed only below kWeaponRows.
    labels.push_back(Sjis(kSortieLabel));
  }
};

}  // namespace

bool Game::WeaponShop(WeaponLoadout& loadout) {
  ShopPictures pictures;
  pictures.Load();
  const ShopTexts texts;
  InputState input;
  ShopCursor cursor;
  bool running = true;
  platform::Message message;
  Picture& screen = *backBuffer;

  while (running) {
    // Weapons chosen before this exit stay in the loadout, as it is changed in place.
    if (!PumpMessages(message)) {
      soundBank.StopAll();
      return false;
    }

    DrawPicture(pictures.background, screen, MakeRect(0, 0, 640, 480), MakeRect(0, 0, 640, 480), 255);
    DrawWhole(pictures.listFrame, screen, 30, 30);
    DrawWhole(pictures.messageWindow, screen, 0, 290);
    const FireButton buttons[] = {FireButton::Z, FireButton::X, FireButton::C};
    for (int i = 0; i < 3; ++i) {
      const int top = 203 + 40 * i;
      DrawWhole(pictures.equippedBox, screen, 400, top);
      // A button whose number matches no weapon gets an empty box.
      if (const char* name = EquippedName(loadout, buttons[i])) {
        const Rect box = MakeRect(400, top, 400 + pictures.equippedBox.Width(), top + pictures.equippedBox.Height());
        DrawTextCentered(screen, box, Sjis(name));
      }
    }
    DrawWhole(pictures.shopkeeper, screen, 28, 341);
    DrawTextCentered(screen, MakeRect(37, 301, 132, 329), texts.keeper);
    DrawTextWrapped(screen, MakeRect(163, 348, 601, 447), texts.greeting);
    for (int row = 0; row <= kSortieRow; ++row) DrawTextWrapped(screen, RowRect(row), texts.labels[row]);
    for (int row = 0; row < kWeaponRows; ++row) {
      const bool owned = settings.weaponOwned[row] != 0;
      DrawTextRight(screen, MakeRect(240, 65 + 20 * row, 329, 85 + 20 * row), owned ? texts.owned : texts.prices[row]);
      // A weapon not yet owned shows its price and no mark.
      if (!owned) continue;
      const WeaponEntry& weapon = kWeaponCatalogue[row];
      const bool equipped = LoadoutSlot(loadout, weapon.button) == weapon.number;
      // The marks picture holds two 20×20 tiles: the lower one for the equipped weapon, the upper
      // one for a weapon that is owned but not equipped.
      DrawPicture(pictures.marks, screen, equipped ? MakeRect(0, 20, 20, 40) : MakeRect(0, 0, 20, 20),
                  MakeRect(345, 65 + 20 * row, 365, 85 + 20 * row), 255);
    }
    DrawTextBoxed(screen, RowRect(cursor.row()), texts.labels[cursor.row()]);
    DrawTextWrapped(screen, MakeRect(170, 290, 370, 314), texts.pointsLabel);
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes
    // are enough.
    char points[16];
    std::snprintf(points, sizeof points, "%d", settings.points);
    DrawTextRight(screen, MakeRect(170, 290, 370, 314), points);

    // Input is read after drawing, so a cursor move shows on the next pass, while a selection in
    // this same pass already uses the new row.
    ReadInput(input);
    if (cursor.Step(input)) soundBank.Play(102, false, false);

    // Selecting acts on every pass the key is held, not only on the press.
    if (input.enter || input.button1) {
      // Tested before the owned flags, because there are only nine of them and row 9 would index
      // past their end.
      if (cursor.row() == kSortieRow) {
        running = false;
      } else if (settings.weaponOwned[cursor.row()]) {
        const WeaponEntry& weapon = kWeaponCatalogue[cursor.row()];
        // Replaces whatever the same button held: row 1 sets weaponZ to 2. Repeating it while the
        // key is held only stores the same number again.
        LoadoutSlot(loadout, weapon.button) = weapon.number;
      }
    }
    Present();
  }
  soundBank.StopAll();
  return true;
}
