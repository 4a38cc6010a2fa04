#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/flow/Input.h"
#include "game/graphics/Pictures.h"
#include "game/stage/ActorLists.h"
#include "game/stage/Bullet.h"
#include "game/stage/Effect.h"
#include "game/stage/Enemy.h"
#include "game/stage/PlayerShip.h"

class Game;
class EnemyType7;

// Every picture a stage run uses; the run owns them.
struct StagePictures {
  Picture ship, shots, effects, effects2, sortie, continueMenu, gameOver, digits, scoreFrame;
  Picture enemy1, enemy2, enemy3, enemy4, boss;
  Picture meter, meterEmpty, face, bossMeter;
  Picture ground, panel2, panel3;
};

// The whole state of one run of stage 1. Nothing of it survives the run: continuing
// builds a new one.
struct Stage1Run {
  Stage1Run();  // loads the pictures, builds the ship and all enemies of the timeline
  ~Stage1Run();  // takes the shot and effect sheets back from the actors
  Stage1Run(const Stage1Run&) = delete;
  Stage1Run& operator=(const Stage1Run&) = delete;

  StagePictures pictures;
  std::unique_ptr<PlayerShip> ship;
  EnemyList enemies;
  BulletList playerShots;
  BulletList enemyShots;
  EffectList effects;
  std::vector<std::unique_ptr<Enemy>> enemyObjects;          // every enemy of the stage, boss last
  std::vector<std::vector<Enemy*>> rowEnemies;               // the enemies each timeline row lets in
  EnemyType7* boss = nullptr;

  int64_t score = 0;
  int8_t bombs = 3;
  int8_t laserEnergy = 100;
  bool alive = true;
  bool cleared = false;
  double deathTime = 0.0;
  double clearTime = 0.0;
  int8_t continueChoice = 0;
  bool bossPresent = false;
  uint8_t bossMeterAlpha = 0;
  bool running = true;
  double lastTick = 0.0;
  double lastRecharge = 0.0;
  int scrollX = 640;
  Picture* panelA = nullptr;
  Picture* panelB = nullptr;
  std::vector<bool> rowDone;
  InputState input;
};

// One tick of stage 1 at stage time t (seconds), drawn into the back buffer, not shown.
void RunStage1Tick(Game& game, Stage1Run& run, double t);

// An onlooker outside the game (the headless runner's autopilot) may watch stage 1: when set,
// it is called after every tick with the run as it stands and the stage time. It only looks;
// the game never depends on it.
extern std::function<void(const Stage1Run&, double t)> stage1Observer;

// The background's step: 3 pixels left; past the left edge it starts again at 640 and the
// two panels swap. True when they swapped.
bool ScrollBackground(int& scrollX);
