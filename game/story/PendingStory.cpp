#include "game/flow/Game.h"
#include "platform/Events.h"

// Placeholder until the story scene lands.
bool Game::StoryScene() {
  platform::EmitEvent("\"event\":\"unavailable\",\"scene\":\"Story\"");
  return false;
}
