/*
 * Drives the game by posting key messages to the virtual platform's queue. Two sources feed it: a
 * repeating timer presses Enter in the reading scenes, and the stage's observer hook asks the
 * flight code for keys on each tick. Both end in SetKey, which remembers what is down. OnEvent
 * keeps the current scene, which decides whether the timer presses, and ends the run at the first
 * logo after a clear.
 */
#include "tools/sim/Autopilot.h"

#include <cstdio>

#include "game/stage/Stage1.h"
#include "platform/messages/Message.h"
#include "platform/virtual/VirtualPlatform.h"

namespace {

constexpr long kReaderIntervalMs = 600;  // a reader's pace through the opening and the story
constexpr long kPressMs = 100;           // how long a reader's Enter stays down

bool IsReadingScene(const std::string& scene) {
  return scene == "Logo" || scene == "Title" || scene == "Prologue" || scene == "Story";
}

}  // namespace

Autopilot::Autopilot(platform::VirtualPlatform& vp, platform::RunObserver* forward,
                     AutopilotFlight::BossPlan bossPlan)
    : vp_(vp), forward_(forward), flight_(bossPlan) {
  // The hook lives outside this object and captures `this`, so the destructor must empty it. A
  // second Autopilot would take it over from the first.
  stage1Observer = [this](const Stage1Run& run, double t) { OnStageTick(run, t); };
}

Autopilot::~Autopilot() { stage1Observer = nullptr; }

void Autopilot::Start() { vp_.queue.At(vp_.clock.NowMs() + kReaderIntervalMs, [this] { ReaderTick(); }); }

void Autopilot::SetKey(int key, bool down) {
  // A key not seen before starts as up, so releasing it posts nothing.
  bool& held = held_[key];
  if (held == down) return;  // only changes: a second key-down would be an auto-repeat
  held = down;
  vp_.queue.Post(platform::Message{down ? platform::kMsgKeyDown : platform::kMsgKeyUp, static_cast<uint64_t>(key),
                                   0, 0, 0, 0});
}

void Autopilot::Hold(const HeldKeys& keys) {
  SetKey(platform::kKeyUp, keys.up);
  SetKey(platform::kKeyDown, keys.down);
  SetKey(platform::kKeyLeft, keys.left);
  SetKey(platform::kKeyRight, keys.right);
  SetKey(platform::kKeyZ, keys.z);
  SetKey(platform::kKeyX, keys.x);
  SetKey(platform::kKeyC, keys.c);
  SetKey(platform::kKeyReturn, keys.enter);
}

void Autopilot::ReaderTick() {
  if (finished_) return;
  if (IsReadingScene(scene_)) {
    SetKey(platform::kKeyReturn, true);
    // Released after 100 ms, Enter stays up for 500 ms before the next press, which makes each
    // press a new key-down. If the scene has left the reading ones, OnEvent has already let go,
    // and Enter may now be held by the flight code, so it's left alone.
    vp_.queue.At(vp_.clock.NowMs() + kPressMs, [this] {
      if (IsReadingScene(scene_)) SetKey(platform::kKeyReturn, false);
    });
  }
  vp_.queue.At(vp_.clock.NowMs() + kReaderIntervalMs, [this] { ReaderTick(); });
}

void Autopilot::OnStageTick(const Stage1Run& run, double t) {
  if (finished_) return;
  // Copies the figures while `cleared` is still unset; a nonzero time keeps later ticks from
  // overwriting them.
  if (run.cleared && !cleared && clearStageTime == 0) {
    clearStageTime = run.clearTime;
    clearScore = run.score;
    hitPointsAtClear = run.ship->hitPoints;
  }
  Hold(flight_.Decide(run, t));
}

void Autopilot::OnEvent(const platform::RunEvent& event) {
  if (forward_) forward_->OnEvent(event);
  if (const auto* changed = std::get_if<platform::SceneChanged>(&event)) {
    scene_ = changed->scene;
    if (scene_ == "Stage") {
      ++attempts;
      flight_.Reset();
    }
    // Whatever was held belongs to the scene that ended.
    if (!IsReadingScene(scene_)) Hold(HeldKeys{});
    // The opening logo doesn't count, as `cleared` is still false then. Setting `finished_` stops
    // both key sources, and the Hold is needed because the release above skips reading scenes.
    if (scene_ == "Logo" && cleared && !finished_) {
      logoAfterClear = true;
      finished_ = true;
      Hold(HeldKeys{});
      EmitSummary();
      if (quitAtLogoAfterClear) vp_.queue.PostQuit(0);
    }
  } else if (std::holds_alternative<platform::ShipDestroyed>(event)) {
    ++shipsLost;
  } else if (std::holds_alternative<platform::StageCleared>(event)) {
    cleared = true;
  }
}

void Autopilot::EmitSummary() {
  // The flag is set even without a callback, so onSummary must be assigned before the first call.
  if (summaryEmitted_) return;
  summaryEmitted_ = true;
  char body[400];
  std::snprintf(body, sizeof body,
                "\"event\":\"autopilot\",\"cleared\":%s,\"logoAgain\":%s,\"attempts\":%d,\"shipsLost\":%d,"
                "\"score\":%lld,\"clearStageTime\":%.2f,\"hitPoints\":%d,\"beams\":%d,\"bombs\":%d,"
                "\"bossHitPoints\":%d,\"bossClockWraps\":%d,\"bossJumps\":%d",
                cleared ? "true" : "false", logoAfterClear ? "true" : "false", attempts, shipsLost,
                static_cast<long long>(clearScore), clearStageTime, hitPointsAtClear, flight_.beamsFired(),
                flight_.bombsDropped(), flight_.bossHitPoints(), flight_.bossClockWraps(), flight_.bossJumps());
  if (onSummary) onSummary(body);
}
