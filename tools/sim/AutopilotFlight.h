#pragma once
#include <cstdint>
#include <vector>

struct Stage1Run;

// The keys a pilot holds for the next tick.
struct HeldKeys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool z = false;
  bool x = false;
  bool c = false;
  bool enter = false;
};

// The autopilot's stage pilot: after each tick it looks at the stage as it stands and
// chooses what to hold for the next one. It flies by looking ahead: it predicts where the
// enemy shots and craft will be for a short while, tries a few dozen short manoeuvres, and
// takes the first step of the one that stays clear of them and ends in line with a target.
//
// How it meets the boss is its plan: kill it at once, or let it run its whole clock first.
class AutopilotFlight {
 public:
  enum class BossPlan {
    kKillAtOnce,
    // Hold fire and dodge until the boss's clock has come round twice; wear it down below
    // 2000 hit points (one beam at a time while all a beam can do leaves it above 2000, the
    // gun for the rest); hold fire again until it has jumped; then kill it.
    kWholeCycle,
  };
  explicit AutopilotFlight(BossPlan plan = BossPlan::kKillAtOnce) : plan_(plan) {}

  // A fresh stage run (a new ship) starts.
  void Reset();
  // What to hold for the next tick, given the run after the tick at stage time t.
  HeldKeys Decide(const Stage1Run& run, double t);

  // For the closing report.
  int beamsFired() const { return beams_; }
  int bombsDropped() const { return bombs_; }
  int bossClockWraps() const { return bossWraps_; }  // times its clock came round from 999 to 0
  int bossJumps() const { return bossJumps_; }       // relocations seen
  int bossHitPoints() const { return bossHitPoints_; }

 private:
  struct Box {
    double left, top, right, bottom;
  };
  struct Plan {
    int firstMove = 4;      // index into the nine directions (4 = hold still)
    double cost = 0;
    int firstHit = 0;       // the look-ahead tick of the first hit the plan cannot avoid, 0 for none
    double shipX = 0, shipY = 0;  // where its first step leaves the ship
  };

  void PredictShots(const Stage1Run& run);
  void PredictEnemies(const Stage1Run& run);
  bool ChooseTarget(const Stage1Run& run, double& low, double& high) const;
  Plan ChooseMove(const Stage1Run& run, bool haveTarget, double aimLow, double aimHigh) const;
  bool BeamWouldHitSomething(const Stage1Run& run, double shipX, double shipY) const;
  bool BeamInLineWithBoss(const Stage1Run& run, double shipY) const;
  bool MayUseBeam(const Stage1Run& run, double t) const;
  void WatchBoss(const Stage1Run& run);
  bool BossMayBeHit(const Stage1Run& run) const;
  bool BossBeamsAllowed(const Stage1Run& run) const;

  static constexpr int kHorizon = 22;
  // shots_[j] / enemies_[j]: predicted hit boxes after j more ticks (j = 1 … kHorizon).
  std::vector<std::vector<Box>> shots_;
  std::vector<std::vector<Box>> enemies_;

  int tick_ = 0;
  int lastBeamTick_ = -100;
  int lastBombTick_ = -100;
  bool lastWasBeam_ = false;
  int beams_ = 0;
  int bombs_ = 0;

  BossPlan plan_;
  int bossWraps_ = 0;
  int bossJumps_ = 0;
  int bossHitPoints_ = 0;
  int lastBossClock_ = 0;
  double lastBossX_ = 0, lastBossY_ = 0;
};
