#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/system/RunObserver.h"
#include "tools/sim/AutopilotFlight.h"

namespace platform {
class VirtualPlatform;
}
struct Stage1Run;

// Plays the game on the virtual platform with nothing but the keys a player holds. Outside
// the stage it reads like a person: a fresh Enter every 0.6 s through the logo, the title and
// the story. In the stage it watches each tick and flies with AutopilotFlight; when the ship
// is lost it takes the continue menu's first choice. Once a clear has been booked and the
// logo comes round again, it reports and (by default) ends the program.
//
// It sits in front of the run's watcher: it watches the game's events (scenes, the ship, the
// clear) and passes every one on unchanged.
class Autopilot final : public platform::RunObserver {
 public:
  Autopilot(platform::VirtualPlatform& vp, platform::RunObserver* forward,
            AutopilotFlight::BossPlan bossPlan = AutopilotFlight::BossPlan::kKillAtOnce);
  ~Autopilot() override;
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Starts the reader's presses; call once before the game runs.
  void Start();
  void OnEvent(const platform::RunEvent& event) override;
  // Hands onSummary the members of an "autopilot" line with the figures below, once.
  void EmitSummary();
  std::function<void(const std::string& members)> onSummary;

  bool quitAtLogoAfterClear = true;

  int attempts = 0;           // stage runs started
  int shipsLost = 0;
  bool cleared = false;       // a clear was booked
  bool logoAfterClear = false;
  int64_t clearScore = 0;
  double clearStageTime = 0;  // stage time at which the boss fell
  int hitPointsAtClear = 0;

 private:
  void SetKey(int key, bool down);
  void Hold(const HeldKeys& keys);
  void ReaderTick();
  void OnStageTick(const Stage1Run& run, double t);

  platform::VirtualPlatform& vp_;
  platform::RunObserver* forward_;
  AutopilotFlight flight_;
  std::string scene_;
  std::map<int, bool> held_;
  bool finished_ = false;
  bool summaryEmitted_ = false;
};
