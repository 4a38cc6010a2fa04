#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "game/flow/Input.h"
#include "game/graphics/Pictures.h"
#include "game/settings/DisplayMode.h"
#include "game/settings/SystemSettings.h"
#include "game/sound/SoundBank.h"
#include "platform/messages/Message.h"
#include "platform/Services.h"

enum SceneId : int32_t {
  kSceneLogo = 0,
  kSceneTitle = 1,
  kScenePrologue = 2,
  kSceneStory = 3,
  kSceneStage = 4,
  kSceneReserved = 5,
};

const char* SceneName(int32_t scene);

// The scenes above the game object (stage, shop) bring their own types; the game object only
// names them. The stage's actor lists are spelt out as game/stage/ActorLists.h defines them.
class PlayerShip;
class Enemy;
struct Bullet;
struct Effect;
struct WeaponLoadout;

// The one game object: it carries the game's state from scene to scene. Each scene is a
// method that runs its own loop (pump messages, read input, draw a whole frame into the
// back buffer, present it) and returns true to go on with `scene`, false to end the game.
class Game {
 public:
  explicit Game(platform::Services services);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Runs the loading scene once, then the current scene's method until one returns false.
  bool Run(Picture& backBuffer);

  // --- scene loop and shell (game/flow, game/shell)
  bool PumpMessages(platform::Message& message);
  void ReadInput(InputState& input);
  void Present();
  bool SetColourDepth(int depth);
  // The window procedure: what a dispatched message does (menu commands, paint, destroy).
  void HandleWindowMessage(const platform::Message& message);
  bool RunScene(int32_t scene);

  // --- loading (game/flow)
  bool LoadingScene();
  // Hands the loading scene's music to the decoder ahead of the scene, where the platform
  // can decode it meanwhile (the web page's workers, while the window waits to start).
  void PrepareLoadingMusic();
  bool DrawLoadingProgress(int cells, Picture& frame, Picture& cell, Picture& label);

  // --- opening scenes (game/flow)
  bool LogoScene();
  bool TitleScene();
  bool PrologueScene();

  // --- story (game/story)
  bool StoryScene();

  // --- stage (game/stage)
  bool RunStage();
  bool RunStage1();
  bool ReservedScene();
  void ControlPlayer(PlayerShip& ship, const InputState& input, std::list<Bullet>& playerShots,
                     std::list<Effect>& effects, int8_t& bombs, int8_t& laserEnergy);
  void StepPlayerShots(std::list<Bullet>& playerShots, std::list<Effect>& effects);
  void UpdateStage(PlayerShip& ship, std::list<Enemy*>& enemies, std::list<Bullet>& playerShots,
                   std::list<Bullet>& enemyShots, std::list<Effect>& effects, bool& alive, int8_t& bombs,
                   int8_t& laserEnergy, bool& cleared, double& deathTime, double now, int64_t& score,
                   const InputState& input);
  void DrawResult(int64_t score, Picture& panel);
  bool RecordHighScore(int64_t score);
  void DrawScore(int64_t score, Picture& digits);

  // --- weapon shop (game/shop)
  bool WeaponShop(WeaponLoadout& loadout);

  // State carried from scene to scene.
  platform::Window* window = nullptr;
  int32_t scene = kSceneLogo;
  SystemSettings settings;
  uint8_t stage = 1;
  bool messageSkip = false;
  bool joystickEnabled = true;
  // Set once the pump has taken the quit message: the game is on its way out.
  bool quitting = false;
  // How the last stage run ended: its score, and whether it was cleared.
  int64_t lastStageScore = 0;
  bool lastStageCleared = false;
  // Calls of PumpMessages so far; tests count the passes a scene needs with it.
  uint64_t pumpCalls = 0;
  SoundBank soundBank;
  Picture* backBuffer = nullptr;

  // Shell state (full-screen forms), kept here so the window procedure can reach it.
  bool fullScreen1On = false;
  bool fullScreen2On = false;
  // Where leaving a full screen puts the window: x, y of its outer frame, and the size of
  // its game area with the menu.
  platform::WindowPlacement windowedPlacement;

  platform::Services services;
  // The screen's mode as found at start; declared after the sound bank, so that at the
  // end the screen gets its mode back before the sound bank shuts down.
  DisplayMode displayMode{services.window};

  // Where Run starts; only the headless runner changes these (to start in a given scene).
  int32_t startScene = kSceneLogo;
  uint8_t startStage = 1;

 private:
  bool TranslateAccelerator(const platform::Message& message);
};
