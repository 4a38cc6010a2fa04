#pragma once
#include "game/stage/Bullet.h"

// Two hit boxes overlap when each one's left edge is strictly left of the other's right
// edge, and likewise vertically: boxes that only touch do not collide.
inline bool HitBoxesOverlap(double ax, double ay, const HitBox& a, double bx, double by, const HitBox& b) {
  return ax + a.left < bx + b.right && bx + b.left < ax + a.right && ay + a.top < by + b.bottom &&
         by + b.top < ay + a.bottom;
}

// Whether a 50-pixel actor at (x, y) has left the 640×480 screen by more than `margin`.
inline bool OutsidePlayArea(double x, double y, double margin) {
  return x + 50 <= -margin || x >= 640 + margin || y + 50 <= -margin || y >= 480 + margin;
}

constexpr double kPlayerShotMargin = 50;   // player shots: gone once clear of the screen
constexpr double kEnemyMargin = 300;       // enemies and their shots get a wide berth
