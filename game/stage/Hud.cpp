/*
 * Turns the stage's counters into source and destination rectangles, then blits them from
 * ready-made meter and digit pictures. The Compute functions and ScoreDigits are plain arithmetic
 * and draw nothing; the Draw functions call them and hand the results to DrawPicture. The one
 * state kept between calls is the boss meter's alpha, which belongs to the caller.
 */
#include "game/stage/Hud.h"

#include "game/flow/Game.h"
#include "game/stage/Boss.h"
#include "game/stage/PlayerShip.h"
#include "game/stage/StageTarget.h"

namespace {

constexpr int kMeterAlpha = 150;

void DrawBand(Picture& target, const Picture* picture, const Rect& r, int alpha) {
  // A bar so low that its right edge reaches its left one is skipped here.
  if (!picture || r.right <= r.left) return;
  DrawPicture(*picture, target, r, r, alpha);
}

}  // namespace

HudBars ComputeHudBars(int W, int H, int bombs, int laserEnergy, int hitPoints, int maxHitPoints) {
  HudBars b;
  b.bombBand = MakeRect(0, 0, W, 14);
  // Three bombs fill to W - 4, none to W - 106.
  b.bombFill = MakeRect(0, 5, W - 4 - 34 * (3 - bombs), 10);  // 34 pixels of bar per bomb
  b.laserBand = MakeRect(0, 14, W, 36);
  b.laserFill = MakeRect(0, 14, static_cast<int>((W - 4) - (100 - laserEnergy) * 0.98), 20);
  b.hullBand = MakeRect(0, 36, W, H);
  // The right edge runs from W - 4 at full strength down to W - 75 at zero, so maxHitPoints must
  // not be zero.
  b.hullFill =
      MakeRect(29, 36, static_cast<int>((W - 4) - 71.0 / maxHitPoints * (maxHitPoints - hitPoints)), H);
  return b;
}

std::array<DigitDraw, 8> ScoreDigits(int64_t score) {
  std::array<DigitDraw, 8> digits{};
  int64_t v = score;
  for (int i = 0; i < 8; ++i) {
    // Score 12345 gives 5 first, cut from x 125 to 150 and drawn at x 590, then 4 at x 573; unused
    // places show zeros.
    const int d = static_cast<int>(v % 10);
    digits[i].source = MakeRect(25 * d, 0, 25 * d + 25, 50);
    digits[i].dest = MakeRect(590 - 17 * i, 0, 605 - 17 * i, 30);
    v /= 10;
  }
  return digits;
}

BossMeterDraw ComputeBossMeter(int hitPoints, int maxHitPoints) {
  // With 128 of 256 hit points m is 240, so both parts meet at x 389.
  const int m = static_cast<int>(477 - (474 - hitPoints * (474.0 / maxHitPoints)));
  BossMeterDraw d;
  d.fullSource = MakeRect(0, 0, m, 13);
  d.fullDest = MakeRect(149, 460, 149 + m, 473);
  d.emptySource = MakeRect(m, 13, 480, 26);
  d.emptyDest = MakeRect(149 + m, 460, 629, 473);
  return d;
}

void DrawHudMeters(Picture& target, const HudPictures& p, int bombs, int laserEnergy, const PlayerShip& ship) {
  const int W = p.meter ? p.meter->Width() : 0;
  // Without the full panel W and H are 0, and DrawBand then skips every band, the empty ones too.
  const int H = p.meter ? p.meter->Height() : 0;
  const HudBars b = ComputeHudBars(W, H, bombs, laserEnergy, ship.hitPoints, ship.maxHitPoints);
  DrawBand(target, p.meterEmpty, b.bombBand, kMeterAlpha);
  DrawBand(target, p.meter, b.bombFill, kMeterAlpha);
  DrawBand(target, p.meterEmpty, b.laserBand, kMeterAlpha);
  DrawBand(target, p.meter, b.laserFill, kMeterAlpha);
  DrawBand(target, p.meterEmpty, b.hullBand, kMeterAlpha);
  DrawBand(target, p.meter, b.hullFill, kMeterAlpha);
  if (p.face && !p.face->IsNull())
    DrawPicture(*p.face, target, MakeRect(0, 0, p.face->Width(), p.face->Height()), MakeRect(4, 25, 25, 46), 200);
}

void DrawBossMeter(Picture& target, const Picture* meter, const EnemyType7& boss, uint8_t& alpha) {
  const BossMeterDraw d = ComputeBossMeter(boss.GetHitPoints(), boss.GetMaxHitPoints());
  if (meter) {
    DrawPicture(*meter, target, d.fullSource, d.fullDest, alpha);
    DrawPicture(*meter, target, d.emptySource, d.emptyDest, alpha);
  }
  // Stopping at 255 keeps the byte from wrapping to 0 and the fade from starting over.
  if (alpha != 255) alpha = static_cast<uint8_t>(alpha + 1);
}

void Game::DrawScore(int64_t score, Picture& digits) {
  if (digits.IsNull()) return;
  Picture& target = StageTarget(*this);
  for (const DigitDraw& d : ScoreDigits(score)) DrawPicture(digits, target, d.source, d.dest, 127);
}
