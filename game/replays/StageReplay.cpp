/*
 * Decides whether a record is a stage attempt this game can start, and plays one through the real
 * stage scene. PlayStageReplay sets the recorded start, lets the player's services answer the game
 * while the scene runs, then connects the former ones again.
 */
#include "game/replays/StageReplay.h"

#include <cstdio>

#include "game/flow/Game.h"
#include "game/replays/StageAttempts.h"
#include "game/resources/Texts.h"

bool IsStageReplay(const platform::replay::ReplayRecord& record, std::string& error) {
  if (record.header.driver != "stage") {
    error = "not a stage attempt (it is a record of a whole run, made by '" + record.header.driver + "')";
    return false;
  }
  return CheckStageStartState(record.header.state, error);
}

bool RecordedWithoutSound(const platform::replay::ReplayRecord& record) {
  // Message events hold their text as hex of the CP932 bytes, so the searched text is converted
  // the same way.
  const std::string failed = platform::replay::ToHex(Sjis("DirectX Musicの初期化に失敗しました。"));
  for (const platform::replay::ReplayEvent& e : record.events)
    if (e.kind == platform::replay::EventKind::kMessage && e.text == failed) return true;
  return false;
}

StageReplayOutcome PlayStageReplay(Game& game, platform::replay::Switchboard& board,
                                   platform::replay::Player& player) {
  // The verdict begins as 1, so a start that cannot be set counts as a failure.
  StageReplayOutcome outcome;
  std::string error;
  if (!SetStageStartState(game, player.header().state, error)) {
    std::fprintf(stderr, "replay: %s\n", error.c_str());
    return outcome;
  }
  // Kept so that the game is back on its own services after the scene.
  const platform::Services own = board.connected();
  player.Install();
  board.Connect(player.services());
  game.RunScene(kSceneStage);
  outcome.verdict = player.Finish();
  player.Uninstall();
  board.Connect(own);
  outcome.score = game.lastStageScore;
  outcome.cleared = game.lastStageCleared;
  outcome.frames = player.frames();
  return outcome;
}
