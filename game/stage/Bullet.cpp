#include "game/stage/Bullet.h"

#include <array>
#include <cmath>

#include "game/stage/ActorSheets.h"
#include "game/stage/Effect.h"
#include "platform/system/Math.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

struct KindTable {
  int speed;
  int damage;
  HitBox hitBox;
};

bool LookUpKind(int kind, KindTable& out) {
  switch (kind) {
    case 0: out = {10, 10, {2, 8, 23, 15}}; return true;
    case 1: out = {10, 100, {-100, -100, 800, 600}}; return true;
    case 2: out = {1, 250, {2, 8, 23, 15}}; return true;
    case 4: out = {15, 4, {3, 10, 22, 15}}; return true;
    case 6:
    case 7: out = {5, 20, {9, 9, 16, 16}}; return true;
    case 8: out = {7, 20, {9, 9, 16, 16}}; return true;
    case 9: out = {5, 20, {9, 9, 16, 16}}; return true;
    case 10: out = {10, 10, {9, 9, 16, 16}}; return true;
    default: return false;  // kinds nothing fires: inert, harmless
  }
}

// Shots fly at whole degrees, mostly within one turn: their cosines and sines come from a
// table made with the very same expressions, so the motion is bit for bit the same.
struct Heading {
  double cos, sin;
};

Heading HeadingOf(int degrees) {
  static const std::array<Heading, 360> table = [] {
    std::array<Heading, 360> t{};
    for (int d = 0; d < 360; ++d) t[d] = {platform::Cos(d * kRadiansPerDegree), platform::Sin(d * kRadiansPerDegree)};
    return t;
  }();
  if (degrees >= 0 && degrees < 360) return table[degrees];
  return {platform::Cos(degrees * kRadiansPerDegree), platform::Sin(degrees * kRadiansPerDegree)};
}

}  // namespace

Bullet::Bullet(Point position, int angleDegrees, Point target, int bulletKind)
    : x(position.x), y(position.y), targetX(target.x), targetY(target.y), angle(angleDegrees), kind(bulletKind) {
  KindTable t{};
  if (LookUpKind(kind, t)) {
    speed = t.speed;
    damage = t.damage;
    hitBox = t.hitBox;
  }
  // The bomb covers the whole screen from the corner, wherever it was let go.
  if (kind == kShotBomb) x = y = 0.0;
}

void Bullet::MoveStraight() {
  const Heading heading = HeadingOf(angle);
  x += heading.cos * speed;
  y += heading.sin * speed;
}

void Bullet::DrawCell(Picture& target, const Rect& source) const {
  const Rect dest = MakeRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                             static_cast<int>(y + height));
  DrawSheetCell(shotSheetRef, target, source, dest, 255);
}

void Bullet::StepAimed(Picture& target) {
  if (kind == kShotAimedFast) {
    cycle = (cycle + 1) % 25;
    if (cycle == 0) speed = 10;
  }
  const int row = kind == kShotAimed ? 75 : 100;
  const Rect source = MakeRect(25 * frame, row, 25 * frame + 25, row + 25);
  frame = (frame + 1) % 4;

  double d = std::sqrt((targetX - x) * (targetX - x) + (targetY - y) * (targetY - y));
  if (d <= 10) d = 0;
  if (d != 0 && counter == 0) {
    velocityX = (targetX - x) / d * speed;
    velocityY = (targetY - y) / d * speed;
    x += velocityX;
    y += velocityY;
  } else {
    // Close to the aim point (or already locked): keep flying the same way from now on.
    if (velocityX == 0.0 && velocityY == 0.0) velocityX = speed;
    x += velocityX;
    y += velocityY;
    counter = 1;
  }
  DrawCell(target, source);
}

bool Bullet::Step(Picture& target, EffectList& effects) {
  switch (kind) {
    case kShotMachineGun: {
      MoveStraight();
      const Rect source = counter == 0 ? MakeRect(0, 0, 25, 25) : MakeRect(25, 0, 50, 25);
      counter = (counter + 1) % 2;
      DrawCell(target, source);
      break;
    }
    case kShotBomb:
      // Lives for exactly one collision pass: the flash on the first step, gone on the next.
      if (counter == 0) {
        counter = 1;
        effects.emplace_back(Point(400, 240), kEffectBombFlash);
      } else {
        dead = true;
      }
      break;
    case kShotMissile: {
      velocityX += speed / 32.0;
      speed += static_cast<int>(velocityX);
      x += speed;
      const Rect dest = MakeRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                                 static_cast<int>(y + height));
      effects.emplace_back(Point(x - 2.0, y + 12.5), kEffectPuffLeft);
      DrawSheetCell(shotSheetRef, target, MakeRect(0, 175, 25, 200), dest, 255);
      break;
    }
    case kShotBeam: {
      // The beam stays where it was fired and reaches across the rest of the screen.
      const Rect dest = MakeRect(static_cast<int>(x), static_cast<int>(y), 800, static_cast<int>(y + height));
      hitBox.right = 800;
      if (counter < 40) {
        DrawSheetCell(shotSheetRef, target, MakeRect(0, 25, 25, 50), dest, 255 - 6 * counter);
        counter += 1;
        if (counter == 40) dead = true;
      }
      break;
    }
    case kShotEnemyStraight:
    case kShotBossFan: {
      MoveStraight();
      const int row = kind == kShotEnemyStraight ? 50 : 75;
      const Rect source = MakeRect(25 * frame, row, 25 * frame + 25, row + 25);
      frame = (frame + 1) % 4;
      DrawCell(target, source);
      break;
    }
    case kShotAimed:
    case kShotAimedFast:
      StepAimed(target);
      break;
    case kShotBossTriple:
      MoveStraight();
      DrawCell(target, MakeRect(0, 200, 25, 225));
      break;
    default:
      break;
  }
  return true;
}
