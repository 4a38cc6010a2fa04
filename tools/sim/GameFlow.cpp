#include "tools/sim/GameFlow.h"

#include "game/flow/Game.h"
#include "game/shop/WeaponLoadout.h"
#include "platform/system/RunObserver.h"
#include "tools/sim/RunnerOptions.h"

namespace {

// The shop has no scene number: nothing in the game's flow reaches it, so the runner calls
// it directly, after the loading scene, and reports the loadout the player left with.
void RunWeaponShop(Game& game, Picture& backBuffer) {
  game.backBuffer = &backBuffer;
  game.LoadingScene();
  platform::Report(platform::SceneChanged{"WeaponShop"});
  WeaponLoadout loadout;
  if (game.WeaponShop(loadout))
    platform::Report(platform::LoadoutChosen{loadout.weaponZ, loadout.weaponX, loadout.weaponC});
}

}  // namespace

void RunGameFlow(platform::Services services, const std::string& scene, int stage,
                 const std::function<void()>& starting) {
  Game game(services);
  if (!scene.empty() && scene != "WeaponShop") game.startScene = SceneByName(scene);
  game.startStage = static_cast<uint8_t>(stage);
  services.joystick->Capture();
  Picture& backBuffer = BackBuffer();
  backBuffer.Create(640, 480, 24);
  FillPicture(backBuffer, 0);
  if (starting) starting();
  if (scene == "WeaponShop") {
    RunWeaponShop(game, backBuffer);
  } else {
    game.Run(backBuffer);
  }
}
