#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/flow/Game.h"
#include "game/stage/Boss.h"
#include "game/stage/Bullet.h"
#include "game/stage/Effect.h"
#include "game/stage/Enemy.h"
#include "game/stage/PlayerShip.h"
#include "game/stage/Weapons.h"
#include "tests/support/GameHarness.h"

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace platform

// An enemy that neither moves nor shoots: collisions and removal without flight getting
// in the way.
class StillEnemy final : public Enemy {
 public:
  StillEnemy(double px, double py, int hp, HitBox box = HitBox{0, 0, 50, 50})
      : Enemy(nullptr, Point(px, py), 50, 50, hp, 0, box, 0) {}
  bool Step(Picture&, BulletList&, EffectList&, const PlayerShip&) override { return true; }
  bool Explode(EffectList& effects) override { return ExplodeAs(effects, kEffectExplosion); }
};

// A game with the stage's lists and counters, for driving Game::UpdateStage and
// Game::ControlPlayer tick by tick on the virtual clock (30 ms per tick).
struct StageWorld {
  StageWorld() : game(harness.MakeGame()) {
    ResetWeaponTimers();
    ResetRingPhase();
  }

  void Tick() {
    harness.vp.clock.Advance(30);
    now += 0.03;
    game.UpdateStage(ship, enemies, playerShots, enemyShots, effects, alive, bombs, laserEnergy, cleared,
                     deathTime, now, score, input);
  }
  void Control() {
    harness.vp.clock.Advance(30);
    game.ControlPlayer(ship, input, playerShots, effects, bombs, laserEnergy);
  }
  Enemy* Add(std::unique_ptr<Enemy> e) {
    owned.push_back(std::move(e));
    enemies.push_back(owned.back().get());
    return owned.back().get();
  }
  int CountEffects(int kind) const {
    int n = 0;
    for (const Effect& e : effects) n += e.kind == kind;
    return n;
  }
  int CountShots(int kind) const {
    int n = 0;
    for (const Bullet& s : playerShots) n += s.kind == kind;
    return n;
  }
  template <class Event>
  int EventCount() const {
    return static_cast<int>(harness.Seen<Event>().size());
  }

  GameHarness harness;
  Game& game;
  PlayerShip ship{nullptr, 0.0, 240.0, 100, 6, 1, 7, 4};
  std::vector<std::unique_ptr<Enemy>> owned;
  EnemyList enemies;
  BulletList playerShots, enemyShots;
  EffectList effects;
  bool alive = true;
  int8_t bombs = 3;
  int8_t laserEnergy = 100;
  bool cleared = false;
  double deathTime = 0.0;
  double now = 0.0;
  int64_t score = 0;
  InputState input;
};

// A sprite sheet whose every cell is one solid colour naming its column and row, so a
// draw can be read back from the target: red = 20 × column + 15, green = 20 × row + 15,
// blue 255.
Picture MakeCellSheet(int width, int height, int cell);

// What the last draw into a black target left: the box of non-black pixels, the sheet
// cell it came from and the opacity it was drawn with (blue channel; 255 comes out as 254).
struct DrawnCell {
  bool any = false;
  Rect box{};
  int column = -1;
  int row = -1;
  int alpha = 0;
};
DrawnCell ReadDrawn(const Picture& target);

// Saves a picture where LoadPicture will find it ("pict/x.png"), scrambled as the game's
// data is.
bool WriteGamePicture(const std::string& path, Picture picture);
