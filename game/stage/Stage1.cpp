/*
 * Runs stage 1 from the sortie picture to the clear, the continue menu or a closed window.
 * RunStage1 owns a Stage1Run on its stack, waits until a tick is due and passes the stage time to
 * RunStage1Tick, which changes that run and draws one frame for RunStage1 to present. Timeline
 * rows let in enemies that the constructor has already built, so no picture is loaded during play.
 * The frame is painted back to front: background, actors, meters and score, then result, menu and
 * boss meter.
 */
#include "game/stage/Stage1.h"

#include <cmath>

#include "game/flow/Game.h"
#include "game/flow/WaitUntil.h"
#include "game/stage/ActorSheets.h"
#include "game/stage/Boss.h"
#include "game/stage/ContinueAndClear.h"
#include "game/stage/Hud.h"
#include "game/stage/StageTarget.h"
#include "game/stage/Timeline.h"
#include "game/shop/WeaponLoadout.h"
#include "platform/system/Clock.h"
#include "platform/system/RunObserver.h"

namespace {

constexpr double kTickSeconds = 0.03;
// One unit per 0.6 seconds, so an empty laser needs about a minute to fill.
constexpr double kRechargeSeconds = 0.6;
constexpr double kSortieSeconds = 5.0;
constexpr int kStageMusicSlot = 0;
constexpr int kBossMusicSlot = 3;

double SecondsSince(long startMs) { return static_cast<double>(platform::ClockMs() - startMs) / 1000; }

void CarryOutRow(Game& game, Stage1Run& run, size_t row) {
  // The list only borrows these pointers; run.enemyObjects owns the enemies, so taking one off the
  // list does not destroy it.
  for (Enemy* e : run.rowEnemies[row]) run.enemies.push_back(e);
  switch (Stage1Timeline()[row].cue) {
    case TimelineCue::kStopStageMusic: game.soundBank.Stop(kStageMusicSlot, true); break;
    case TimelineCue::kStartBossMusic: game.soundBank.Play(kBossMusicSlot, true, true); break;
    case TimelineCue::kBossEnters:
      run.bossPresent = true;
      platform::Report(platform::BossEntered{});
      break;
    case TimelineCue::kNone: break;
  }
}

// scrollX is the seam between the panels: at 640 panelA fills the screen and panelB waits just
// beyond the right edge.
void DrawBackground(Picture& target, Stage1Run& run) {
  const Rect whole = MakeRect(0, 0, 640, 480);
  DrawPicture(*run.panelA, target, whole, MakeRect(run.scrollX - 640, 0, run.scrollX, 480), 255);
  DrawPicture(*run.panelB, target, whole, MakeRect(run.scrollX, 0, run.scrollX + 640, 480), 255);
}

}  // namespace

std::function<void(const Stage1Run&, double t)> stage1Observer;

Stage1Run::Stage1Run() {
  StagePictures& p = pictures;
  LoadPicture("pict\\acture_shou.png", p.ship);
  LoadPicture("pict\\tama.png", p.shots);
  LoadPicture("pict\\effect.png", p.effects);
  LoadPicture("pict\\effect2.png", p.effects2);
  LoadPicture("pict\\sally.png", p.sortie);
  LoadPicture("pict\\continue.png", p.continueMenu);
  LoadPicture("pict\\gameover.png", p.gameOver);
  LoadPicture("pict\\score.png", p.digits);
  LoadPicture("pict\\score_frame.png", p.scoreFrame);
  LoadPicture("pict\\enemy1.png", p.enemy1);
  LoadPicture("pict\\enemy2.png", p.enemy2);
  LoadPicture("pict\\enemy3.png", p.enemy3);
  LoadPicture("pict\\enemy4.png", p.enemy4);
  LoadPicture("pict\\boss1.png", p.boss);
  LoadPicture("pict\\meter.png", p.meter);
  LoadPicture("pict\\meter_no.png", p.meterEmpty);
  LoadPicture("pict\\shou_futuu_mini.png", p.face);
  LoadPicture("pict\\enemy_meter.png", p.bossMeter);
  // The sheet pointers are shared outside the run and point into this object, so the destructor
  // has to take them back.
  shotSheetRef = &p.shots;
  effectSheetRef = &p.effects;

  const WeaponLoadout loadout;
  ship = std::make_unique<PlayerShip>(&p.ship, 0.0, 240.0, 100, 6, loadout.weaponZ, loadout.weaponX,
                                      loadout.weaponC);

  const auto& rows = Stage1Timeline();
  rowDone.assign(rows.size(), false);
  rowEnemies.resize(rows.size());
  const EnemyPictures enemyPictures = {&p.enemy1, &p.enemy1, &p.enemy2, &p.enemy3, &p.enemy4, &p.enemy4, &p.boss};
  for (size_t r = 0; r < rows.size(); ++r) {
    for (const TimelineSpawn& spawn : rows[r].spawns) {
      std::unique_ptr<Enemy> e = MakeEnemy(spawn.type, enemyPictures, spawn.position);
      if (!e) continue;
      // Stays valid after the boss has left the enemy list, which lets the tick still read its hit
      // points and draw its meter.
      if (spawn.type == 7) boss = static_cast<EnemyType7*>(e.get());
      rowEnemies[r].push_back(e.get());
      enemyObjects.push_back(std::move(e));
    }
  }

  LoadPicture("pict\\stage1_1.png", p.ground);
  LoadPicture("pict\\stage1_2.png", p.panel2);
  LoadPicture("pict\\stage1_3.png", p.panel3);
  panelA = &p.panel2;
  panelB = &p.panel3;
}

Stage1Run::~Stage1Run() {
  // Cleared only if they still point at this run's sheets, so sheets set by someone else stay in
  // place.
  if (shotSheetRef == &pictures.shots) shotSheetRef = nullptr;
  if (effectSheetRef == &pictures.effects) effectSheetRef = nullptr;
}

bool ScrollBackground(int& scrollX) {
  // From 640 the seam reaches 1 after 213 steps; the next gives -2 and starts over. The panel that
  // then filled the screen becomes panelA, so the picture runs on.
  scrollX -= 3;
  if (scrollX >= 0) return false;
  scrollX = 640;
  return true;
}

void RunStage1Tick(Game& game, Stage1Run& run, double t) {
  Picture& target = StageTarget(game);
  run.lastTick = t;
  if (t - run.lastRecharge >= kRechargeSeconds) {
    run.lastRecharge = t;
    if (run.laserEnergy < 100) run.laserEnergy = static_cast<int8_t>(run.laserEnergy + 1);
  }
  // Rows come before UpdateStage, so an enemy is hit-tested and stepped in the very tick it
  // enters.
  for (size_t row : TakeDueRows(Stage1Timeline(), run.rowDone, t)) CarryOutRow(game, run, row);

  if (ScrollBackground(run.scrollX)) std::swap(run.panelA, run.panelB);
  DrawBackground(target, run);

  game.UpdateStage(*run.ship, run.enemies, run.playerShots, run.enemyShots, run.effects, run.alive, run.bombs,
                   run.laserEnergy, run.cleared, run.deathTime, t, run.score, run.input);

  const HudPictures hud{&run.pictures.meter, &run.pictures.meterEmpty, &run.pictures.face};
  DrawHudMeters(target, hud, run.bombs, run.laserEnergy, *run.ship);
  game.DrawScore(run.score, run.pictures.digits);

  // Checked after UpdateStage, so the killing shot still scores; from the next tick on, the
  // cleared flag stops both scoring and damage to the ship. Testing the flag here keeps clearTime
  // at the first moment.
  if (run.boss && run.boss->GetHitPoints() == 0 && !run.cleared) {
    run.cleared = true;
    run.clearTime = t;
    platform::Report(platform::BossDestroyed{});
  }
  if (run.cleared) {
    // The result panel appears two seconds after the clear and the run ends after ten.
    if (t - run.clearTime > 2) game.DrawResult(run.score, run.pictures.scoreFrame);
    if (t - run.clearTime > 10) run.running = false;
  }

  // A clear takes precedence: a ship lost in the tick that destroys the boss brings up no menu.
  if (!run.cleared && !run.alive && t - run.deathTime > 2) {
    // Confirming is tested before the choice moves, so it applies to the choice drawn in the
    // previous tick.
    if (ContinueConfirmed(run.input)) {
      game.scene = run.continueChoice == 0 ? kSceneStage : kSceneLogo;
      game.soundBank.StopAll();
      run.running = false;
    } else {
      run.continueChoice = NextContinueChoice(run.continueChoice, run.input);
    }
    DrawContinueMenu(target, run.pictures.continueMenu, run.pictures.gameOver, run.continueChoice);
  }

  if (run.bossPresent && run.boss) DrawBossMeter(target, &run.pictures.bossMeter, *run.boss, run.bossMeterAlpha);
}

bool Game::RunStage1() {
  Stage1Run run;
  platform::Message message;
  // How the run ended, for the attempt's record: also when the window closes on it.
  const auto ended = [this, &run](bool goOn) {
    lastStageScore = run.score;
    lastStageCleared = run.cleared;
    return goOn;
  };

  // The sortie picture, held for five seconds.
  DrawPicture(run.pictures.sortie, StageTarget(*this), MakeRect(0, 0, 640, 480), MakeRect(0, 0, 640, 480), 255);
  long start = platform::ClockMs();
  Present();
  while (SecondsSince(start) < kSortieSeconds) {
    if (!PumpMessages(message)) {
      soundBank.StopAll();
      return ended(false);
    }
    WaitUntil(*services.queue, start + std::lround(kSortieSeconds * 1000));
  }
  soundBank.Play(kStageMusicSlot, true, true);
  // The clock starts again here, so the sortie picture uses up none of the timeline's time.
  start = platform::ClockMs();

  while (run.running) {
    if (!PumpMessages(message)) {
      soundBank.StopAll();
      return ended(false);
    }
    ReadInput(run.input);
    const double t = SecondsSince(start);
    // lastTick holds the time a tick really ran, so a late tick delays the following ones instead
    // of causing a burst to catch up. After a tick at 1.00 the next is due at 1.03.
    if (t - run.lastTick < kTickSeconds) {
      // Nothing to do before the next tick: sleep until it is due or a message comes.
      WaitUntil(*services.queue, start + std::lround((run.lastTick + kTickSeconds) * 1000));
      continue;
    }
    RunStage1Tick(*this, run, t);
    if (stage1Observer) stage1Observer(run, t);
    Present();
  }
  // Reached only when the run ended by itself; closing the window returns earlier and books
  // nothing.
  if (run.cleared) BookClear(*this, run.score);
  soundBank.StopAll();
  return ended(true);
}
