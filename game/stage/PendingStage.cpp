/*
 * Gives Game's stage methods bodies that play nothing: RunStage emits an event saying the scene is
 * unavailable and returns false, and the update and draw methods leave their arguments untouched.
 */
#include "game/flow/Game.h"
#include "platform/Events.h"

// Placeholders until the stage lands.
bool Game::RunStage() {
  platform::EmitEvent("\"event\":\"unavailable\",\"scene\":\"Stage\"");
  return false;
}
bool Game::RunStage1() { return false; }
bool Game::ReservedScene() { return false; }
void Game::ControlPlayer(PlayerShip&, const InputState&, BulletList&, EffectList&, int8_t&, int8_t&) {}
void Game::StepPlayerShots(BulletList&, EffectList&) {}
void Game::UpdateStage(PlayerShip&, EnemyList&, BulletList&, BulletList&, EffectList&, bool&, int8_t&, int8_t&,
                       bool&, double&, double, int64_t&, const InputState&) {}
void Game::DrawResult(int64_t, Picture&) {}
// Returns true without entering the score in a table.
bool Game::RecordHighScore(int64_t) { return true; }
void Game::DrawScore(int64_t, Picture&) {}
