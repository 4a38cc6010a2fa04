#include "game/flow/Game.h"
#include "platform/Events.h"

// Placeholders until the opening scenes land: report and end the game.
bool Game::LogoScene() {
  platform::EmitEvent("\"event\":\"unavailable\",\"scene\":\"Logo\"");
  return false;
}
bool Game::TitleScene() {
  platform::EmitEvent("\"event\":\"unavailable\",\"scene\":\"Title\"");
  return false;
}
bool Game::PrologueScene() {
  platform::EmitEvent("\"event\":\"unavailable\",\"scene\":\"Prologue\"");
  return false;
}
