#include "tools/sim/AutopilotFlight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/stage/Boss.h"
#include "game/stage/EnemyTypes.h"
#include "game/stage/Stage1.h"
#include "platform/system/Math.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kShipSpeed = 6;
// The ship's core, as offsets from its sprite's corner.
constexpr double kCoreLeft = 26, kCoreTop = 17, kCoreRight = 37, kCoreBottom = 32;
// Where the machine gun's and the beam's colliding bands lie below the ship's top.
constexpr double kGunTop = 18, kGunBottom = 25;
constexpr double kBeamTop = 18, kBeamBottom = 23, kBeamLeft = 66;
constexpr double kBossEntersAt = 85.0;   // stage time the boss flies in
constexpr double kRechargeSeconds = 0.6;  // one unit of beam energy back this often
constexpr double kHomeX = 90;             // where the pilot likes to sit: well left, room to dodge

// The nine directions: index = (dy + 1) * 3 + (dx + 1).
int DirX(int dir) { return dir % 3 - 1; }
int DirY(int dir) { return dir / 3 - 1; }

// The ship's own movement rule: a step that would not stay inside the screen is not taken.
void MoveShip(double& x, double& y, int dir) {
  if (DirY(dir) < 0 && y - kShipSpeed > 0) y -= kShipSpeed;
  if (DirY(dir) > 0 && y + kShipSpeed + 50 < 480) y += kShipSpeed;
  if (DirX(dir) < 0 && x - kShipSpeed > 0) x -= kShipSpeed;
  if (DirX(dir) > 0 && x + kShipSpeed + 70 < 640) x += kShipSpeed;
}

// One enemy shot's flight for a tick, as the shot itself moves (nothing is drawn).
void StepShot(Bullet& s) {
  switch (s.kind) {
    case kShotEnemyStraight:
    case kShotBossFan:
    case kShotBossTriple:
      s.x += platform::Cos(s.angle * kRadiansPerDegree) * s.speed;
      s.y += platform::Sin(s.angle * kRadiansPerDegree) * s.speed;
      break;
    case kShotAimed:
    case kShotAimedFast: {
      if (s.kind == kShotAimedFast) {
        s.cycle = (s.cycle + 1) % 25;
        if (s.cycle == 0) s.speed = 10;
      }
      double d = std::sqrt((s.targetX - s.x) * (s.targetX - s.x) + (s.targetY - s.y) * (s.targetY - s.y));
      if (d <= 10) d = 0;
      if (d != 0 && s.counter == 0) {
        s.velocityX = (s.targetX - s.x) / d * s.speed;
        s.velocityY = (s.targetY - s.y) / d * s.speed;
      } else {
        if (s.velocityX == 0.0 && s.velocityY == 0.0) s.velocityX = s.speed;
        s.counter = 1;
      }
      s.x += s.velocityX;
      s.y += s.velocityY;
      break;
    }
    default:
      break;
  }
}

// One enemy craft's flight for a tick (its position only), by type.
struct CraftMotion {
  double x, y;
  int speed;
  int kind;  // 4 sine wave, 5 dives, 6 climbs, 7 boss, 0 straight
  double centreLine;
  int phase;
};

CraftMotion MotionOf(const Enemy& e) {
  CraftMotion m{e.x, e.y, e.speed, 0, e.auxX, e.counter};
  if (dynamic_cast<const EnemyType4*>(&e)) m.kind = 4;
  else if (dynamic_cast<const EnemyType5*>(&e)) m.kind = 5;
  else if (dynamic_cast<const EnemyType6*>(&e)) m.kind = 6;
  else if (dynamic_cast<const EnemyType7*>(&e)) m.kind = 7;
  return m;
}

void StepCraft(CraftMotion& m) {
  switch (m.kind) {
    case 4:
      m.x -= m.speed;
      m.y = m.centreLine + 25 * platform::Sin(m.phase * kRadiansPerDegree);
      m.phase = (m.phase + 10) % 360;
      break;
    case 5:
    case 6:
      m.x -= m.speed;
      if (m.x < 500) m.y += m.kind == 5 ? 3 : -3;
      break;
    case 7:
      if (m.x > 400) m.x -= m.speed;  // flies in, then holds (its jumps cannot be foreseen)
      break;
    default:
      m.x -= m.speed;
      break;
  }
}

double Distance(double v, double low, double high) {
  if (v < low) return low - v;
  if (v > high) return v - high;
  return 0;
}

// Later look-ahead ticks count for less: the further ahead, the more can change.
double Weight(int j) { return j <= 8 ? 1.0 : platform::Pow(0.88, j - 8); }

}  // namespace

void AutopilotFlight::Reset() {
  tick_ = 0;
  lastBeamTick_ = -100;
  lastBombTick_ = -100;
  lastWasBeam_ = false;
  bossWraps_ = 0;
  bossJumps_ = 0;
  lastBossClock_ = 0;
}

// The boss's clock and position as they stand after this tick: a clock lower than the last
// one came round, and once the boss has flown in only a jump moves it.
void AutopilotFlight::WatchBoss(const Stage1Run& run) {
  if (!run.bossPresent || !run.boss) return;
  const Enemy& boss = *run.boss;
  bossHitPoints_ = boss.hitPoints;
  if (boss.hitPoints <= 0) return;
  if (boss.x <= 400) {
    if (boss.counter < lastBossClock_) ++bossWraps_;
    if (lastBossX_ <= 400 && (boss.x != lastBossX_ || boss.y != lastBossY_)) ++bossJumps_;
  }
  lastBossClock_ = boss.counter;
  lastBossX_ = boss.x;
  lastBossY_ = boss.y;
}

// Whether the plan lets the ship damage the boss now.
bool AutopilotFlight::BossMayBeHit(const Stage1Run& run) const {
  if (plan_ == BossPlan::kKillAtOnce) return true;
  if (bossWraps_ < 2) return false;
  return run.boss->hitPoints >= 2000 || bossJumps_ > 0;
}

// While wearing the boss down to the jumping threshold, one beam at a time and only while
// all it can still do (4 a tick for 40 ticks) leaves it above 2000.
bool AutopilotFlight::BossBeamsAllowed(const Stage1Run& run) const {
  if (plan_ == BossPlan::kKillAtOnce || bossJumps_ > 0) return true;
  const bool beamAlive = std::any_of(run.playerShots.begin(), run.playerShots.end(),
                                     [](const Bullet& s) { return s.kind == kShotBeam; });
  return !beamAlive && run.boss->hitPoints > 2000 + 4 * 40 + 50;
}

void AutopilotFlight::PredictShots(const Stage1Run& run) {
  shots_.assign(kHorizon + 1, {});
  for (const Bullet& shot : run.enemyShots) {
    if (shot.dead) continue;
    Bullet s = shot;
    for (int j = 1; j <= kHorizon; ++j) {
      StepShot(s);
      shots_[j].push_back(
          {s.x + s.hitBox.left, s.y + s.hitBox.top, s.x + s.hitBox.right, s.y + s.hitBox.bottom});
    }
  }
}

void AutopilotFlight::PredictEnemies(const Stage1Run& run) {
  enemies_.assign(kHorizon + 1, {});
  for (const Enemy* e : run.enemies) {
    if (e->hitPoints <= 0) continue;
    CraftMotion m = MotionOf(*e);
    const HitBox& hb = e->hitBox;
    enemies_[0].push_back({m.x + hb.left, m.y + hb.top, m.x + hb.right, m.y + hb.bottom});
    for (int j = 1; j <= kHorizon; ++j) {
      StepCraft(m);
      enemies_[j].push_back({m.x + hb.left, m.y + hb.top, m.x + hb.right, m.y + hb.bottom});
    }
  }
}

// The band of ship heights (its top y) from which the guns hit the chosen target, preferring
// the nearest craft ahead that needs the least climbing or diving; the boss once it is in.
bool AutopilotFlight::ChooseTarget(const Stage1Run& run, double& low, double& high) const {
  const PlayerShip& ship = *run.ship;
  if (run.bossPresent && run.boss && run.boss->hitPoints > 0) {
    const double by = run.boss->y;
    low = by + run.boss->hitBox.top - kBeamBottom + 4;
    high = by + run.boss->hitBox.bottom - kBeamTop - 4;
    return true;
  }
  double best = std::numeric_limits<double>::max();
  size_t i = 0;
  for (const Enemy* e : run.enemies) {
    if (e->hitPoints <= 0) continue;
    const Box& now = enemies_[0][i++];
    const double muzzle = ship.x + 60 + 23;
    if (now.right < muzzle || now.left > 690) continue;
    // Where it will be when a shot fired now arrives.
    const int n = std::clamp(static_cast<int>((now.left - muzzle) / (10.0 + std::max<int>(e->speed, 0))), 0,
                             kHorizon);
    const Box& then = enemies_[n][i - 1];
    double l = then.top - kGunBottom + 3, h = then.bottom - kGunTop - 3;
    if (l > h) l = h = (l + h) / 2;
    const double score = (now.left - ship.x) + 2.5 * Distance(ship.y, l, h);
    if (score < best) {
      best = score;
      low = l;
      high = h;
    }
  }
  return best < std::numeric_limits<double>::max();
}

AutopilotFlight::Plan AutopilotFlight::ChooseMove(const Stage1Run& run, bool haveTarget, double aimLow,
                                                  double aimHigh) const {
  const PlayerShip& ship = *run.ship;
  // Only what can come near the ship in j ticks is worth testing at look-ahead tick j.
  std::vector<std::vector<int>> nearShots(kHorizon + 1), nearCraft(kHorizon + 1);
  for (int j = 1; j <= kHorizon; ++j) {
    const double reach = kShipSpeed * j + 40;
    const double cx = ship.x + 31, cy = ship.y + 25;
    for (size_t k = 0; k < shots_[j].size(); ++k) {
      const Box& b = shots_[j][k];
      if (b.right > cx - reach - 20 && b.left < cx + reach + 20 && b.bottom > cy - reach - 20 &&
          b.top < cy + reach + 20)
        nearShots[j].push_back(static_cast<int>(k));
    }
    for (size_t k = 0; k < enemies_[j].size(); ++k) {
      const Box& b = enemies_[j][k];
      if (b.right > cx - reach - 40 && b.left < cx + reach + 40 && b.bottom > cy - reach - 40 &&
          b.top < cy + reach + 40)
        nearCraft[j].push_back(static_cast<int>(k));
    }
  }

  Plan best;
  best.cost = std::numeric_limits<double>::max();
  std::vector<char> used(shots_.empty() ? 0 : shots_[1].size());
  for (int first = 0; first < 9; ++first) {
    for (int hold : {2, 6}) {
      for (int then = 0; then < 9; ++then) {
        std::fill(used.begin(), used.end(), 0);
        double x = ship.x, y = ship.y, cost = 0, firstX = 0, firstY = 0;
        int firstHit = 0;
        for (int j = 1; j <= kHorizon; ++j) {
          MoveShip(x, y, j <= hold ? first : then);
          if (j == 1) {
            firstX = x;
            firstY = y;
          }
          const Box core{x + kCoreLeft, y + kCoreTop, x + kCoreRight, y + kCoreBottom};
          const double w = Weight(j);
          // Being in line sooner is better than later: every tick out of line costs.
          if (haveTarget) cost += 0.08 * Distance(y, aimLow, aimHigh);
          for (int k : nearShots[j]) {
            if (used[k]) continue;
            const Box& s = shots_[j][k];
            const double gap = std::max({s.left - core.right, core.left - s.right, s.top - core.bottom,
                                         core.top - s.bottom});
            if (gap < 0) {
              used[k] = 1;  // a shot that hits is used up
              cost += 1000 * w;
              if (!firstHit) firstHit = j;
            } else if (gap < 6) {
              cost += (6 - gap) * 12 * w;
            }
          }
          for (int k : nearCraft[j]) {
            const Box& e = enemies_[j][k];
            const double gap = std::max({e.left - core.right, core.left - e.right, e.top - core.bottom,
                                         core.top - e.bottom});
            if (gap < 0) {
              cost += 600 * w;
              if (!firstHit) firstHit = j;
            } else if (gap < 10) {
              cost += (10 - gap) * 8 * w;
            }
          }
        }
        // Where the manoeuvre ends: in line with the target, well to the left, off the edges.
        if (haveTarget) cost += 0.8 * Distance(y, aimLow, aimHigh);
        cost += 0.25 * std::abs(x - kHomeX) + (x > 200 ? 2.0 * (x - 200) : 0);
        if (y < 24) cost += 0.8 * (24 - y);
        if (y > 400) cost += 0.8 * (y - 400);
        if (first != 4) cost += 0.05;  // no needless twitching
        if (cost < best.cost) {
          best.cost = cost;
          best.firstMove = first;
          best.firstHit = firstHit;
          best.shipX = firstX;
          best.shipY = firstY;
        }
      }
    }
  }
  return best;
}

// A beam fired from (shipX, shipY) would hit a craft that no live beam already covers.
bool AutopilotFlight::BeamWouldHitSomething(const Stage1Run& run, double shipX, double shipY) const {
  const double top = shipY + kBeamTop, bottom = shipY + kBeamBottom;
  for (const Box& e : enemies_[1]) {
    if (e.right <= shipX + kBeamLeft || e.left > 700 || e.bottom <= top || e.top >= bottom) continue;
    bool covered = false;
    for (const Bullet& s : run.playerShots) {
      if (s.kind != kShotBeam || s.counter > 30) continue;
      if (s.y + s.hitBox.top < e.bottom && e.top < s.y + s.hitBox.bottom && s.x + s.hitBox.left < e.right)
        covered = true;
    }
    if (!covered) return true;
  }
  return false;
}

bool AutopilotFlight::BeamInLineWithBoss(const Stage1Run& run, double shipY) const {
  if (!run.boss) return false;
  const Enemy& b = *run.boss;
  double by = b.y;
  return shipY + kBeamTop < by + b.hitBox.bottom && by + b.hitBox.top < shipY + kBeamBottom;
}

// Before the boss the beam may be spent only as far as the recharge can make good by the time
// it flies in: the fight with it wants a full charge.
bool AutopilotFlight::MayUseBeam(const Stage1Run& run, double t) const {
  if (run.laserEnergy <= 1) return false;
  const double refill = std::max(0.0, kBossEntersAt - t) / kRechargeSeconds;
  return run.laserEnergy - 2 >= 100 - refill + 8;
}

HeldKeys AutopilotFlight::Decide(const Stage1Run& run, double t) {
  ++tick_;
  WatchBoss(run);
  HeldKeys keys;
  if (run.cleared) return keys;
  if (!run.alive) {
    keys.enter = true;  // the continue menu: its cursor starts on "continue"
    return keys;
  }
  PredictShots(run);
  PredictEnemies(run);
  const bool bossFight = run.bossPresent && run.boss && run.boss->hitPoints > 0;
  const bool holdFire = bossFight && !BossMayBeHit(run);
  double aimLow = 0, aimHigh = 0;
  // Holding fire, the ship has nothing to line up with: only dodging matters.
  const bool haveTarget = !holdFire && ChooseTarget(run, aimLow, aimHigh);
  const Plan plan = ChooseMove(run, haveTarget, aimLow, aimHigh);
  keys.up = DirY(plan.firstMove) < 0;
  keys.down = DirY(plan.firstMove) > 0;
  keys.left = DirX(plan.firstMove) < 0;
  keys.right = DirX(plan.firstMove) > 0;
  if (holdFire) return keys;  // a bomb's flash would reach the boss too
  keys.z = true;

  const bool bombInFlight =
      std::any_of(run.playerShots.begin(), run.playerShots.end(), [](const Bullet& s) { return s.kind == kShotBomb; });
  bool bomb = false;
  if (run.bombs > 0 && !bombInFlight && tick_ - lastBombTick_ > 3) {
    // A hit no manoeuvre avoids, but far enough off for the bomb to clear it first.
    if (plan.firstHit >= 2 && plan.firstHit <= 4) bomb = true;
    // At the boss, bombs are damage: spend what is left once they can finish it.
    if (bossFight && run.boss->hitPoints <= 100 * run.bombs + 150) bomb = true;
    if (bossFight && !BossBeamsAllowed(run)) bomb = false;
  }
  bool beam = false;
  if (bossFight) {
    // Alternating the beam with the gun restarts each weapon's cycle, so every other tick
    // makes a fresh beam while the other ticks fire the gun.
    beam = !lastWasBeam_ && run.laserEnergy > 1 && BeamInLineWithBoss(run, plan.shipY) && BossBeamsAllowed(run);
  } else {
    beam = tick_ - lastBeamTick_ >= 2 && MayUseBeam(run, t) && BeamWouldHitSomething(run, plan.shipX, plan.shipY);
  }
  if (beam) {
    keys.z = false;
    keys.x = true;
    lastBeamTick_ = tick_;
    ++beams_;
  }
  if (bomb) {
    keys.z = false;
    keys.c = true;
    lastBombTick_ = tick_;
    ++bombs_;
  }
  lastWasBeam_ = beam;
  return keys;
}
