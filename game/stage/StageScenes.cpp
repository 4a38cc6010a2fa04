#include <string>

#include "game/flow/Game.h"
#include "game/flow/WaitUntil.h"
#include "game/graphics/Text.h"
#include "game/replays/StageAttempts.h"
#include "game/resources/Texts.h"
#include "game/stage/StageTarget.h"
#include "platform/system/Clock.h"

namespace {

constexpr double kNoticeSeconds = 3.0;

// Scenes without content show a short notice for a few seconds, keeping the window
// responsive, and then go back to the logo.
bool ShowNotice(Game& game, const std::string& utf8) {
  Picture& target = StageTarget(game);
  FillPicture(target, 0);
  DrawTextCentered(target, MakeRect(0, 0, 640, 480), Sjis(utf8));
  game.Present();
  const long start = platform::ClockMs();
  platform::Message message;
  while (static_cast<double>(platform::ClockMs() - start) / 1000 < kNoticeSeconds) {
    if (!game.PumpMessages(message)) return false;
    WaitUntil(*game.services.queue, start + static_cast<long>(kNoticeSeconds * 1000));
  }
  game.scene = kSceneLogo;
  return true;
}

}  // namespace

bool Game::RunStage() {
  if (stage == 1) {
    BeginStageAttempt(*this);
    const bool goOn = RunStage1();
    EndStageAttempt(*this);
    return goOn;
  }
  return ShowNotice(*this, "STAGE " + std::to_string(stage) + " は準備中です");
}

bool Game::ReservedScene() { return ShowNotice(*this, "この場面は準備中です"); }
