#pragma once
#include <array>
#include <cstdint>

#include "game/graphics/Pictures.h"

class PlayerShip;
class EnemyType7;

// The meter panel's three bars, each drawn as the empty band then the filled part, with the
// same rectangle as source and destination (the panel sits unscaled at the top left).
struct HudBars {
  Rect bombBand, bombFill;
  Rect laserBand, laserFill;
  Rect hullBand, hullFill;
};

// W and H are the size of the full meter picture.
HudBars ComputeHudBars(int W, int H, int bombs, int laserEnergy, int hitPoints, int maxHitPoints);

// The eight score digits, rightmost first: the glyph's source cell and where it goes.
struct DigitDraw {
  Rect source;
  Rect dest;
};
std::array<DigitDraw, 8> ScoreDigits(int64_t score);

// The boss meter: the filled part's width (3 when empty, 477 at full strength) and the two
// parts' rectangles.
struct BossMeterDraw {
  Rect fullSource, fullDest;
  Rect emptySource, emptyDest;
};
BossMeterDraw ComputeBossMeter(int hitPoints, int maxHitPoints);

struct HudPictures {
  const Picture* meter = nullptr;       // the panel with full bars
  const Picture* meterEmpty = nullptr;  // the empty panel
  const Picture* face = nullptr;
};

// Meters and face (the score is Game::DrawScore).
void DrawHudMeters(Picture& target, const HudPictures& pictures, int bombs, int laserEnergy, const PlayerShip& ship);
// Draws the boss meter with `alpha`, then fades it in by one step.
void DrawBossMeter(Picture& target, const Picture* meter, const EnemyType7& boss, uint8_t& alpha);
