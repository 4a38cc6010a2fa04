/*
 * Carries the game from construction, where the settings are loaded, through the loading scene
 * into the loop that runs one scene after another. Scenes choose their successor through the
 * shared `scene` field, and their return value decides whether the loop goes on. Drawing goes to
 * the back buffer that Run is given, which Present hands to the window.
 */
#include "game/flow/Game.h"

#include "game/resources/Texts.h"
#include "platform/messages/MessageBox.h"
#include "platform/system/RunObserver.h"

const char* SceneName(int32_t scene) {
  switch (scene) {
    case kSceneLogo: return "Logo";
    case kSceneTitle: return "Title";
    case kScenePrologue: return "Prologue";
    case kSceneStory: return "Story";
    case kSceneStage: return "Stage";
    case kSceneReserved: return "Reserved";
    default: return "Unknown";
  }
}

Game::Game(platform::Services services)
    : window(services.window), soundBank(services.audio), services(services) {
  // When loading reports failure, the settings are written out at once; the message appears only
  // if that fails too.
  if (!settings.Load(services.desktopDepth) && !settings.Save()) {
    platform::ShowMessage(Sjis(
        "システムファイルの作成に失敗しました。実行ファイル以下のディレクトリが書込み禁止になっていないかどうか確認してください。"));
  }
}

bool Game::Run(Picture& backBufferPicture) {
  scene = startScene;
  stage = startStage;
  // Must be set before LoadingScene, which draws its progress bar through this pointer.
  backBuffer = &backBufferPicture;
  platform::Report(platform::SceneChanged{"Loading"});
  if (!LoadingScene()) platform::ShowMessage(Sjis("サウンドの初期化に失敗しました。"));
  // Closed while loading: no scene starts, and the window's own loop, which sees the quit
  // next, ends the program through its usual teardown.
  if (quitting) return true;
  // `scene` is read afresh on each pass: a method that returns true without changing it runs
  // again, as LogoScene does when the title picture is missing.
  while (RunScene(scene)) {
  }
  return true;
}

bool Game::RunScene(int32_t which) {
  platform::Report(platform::SceneChanged{SceneName(which)});
  switch (which) {
    case kSceneLogo: return LogoScene();
    case kSceneTitle: return TitleScene();
    case kScenePrologue: return PrologueScene();
    case kSceneStory: return StoryScene();
    case kSceneStage: return RunStage();
    case kSceneReserved: return ReservedScene();
    default: return false;  // no scene has this number: end rather than spin
  }
}

void Game::Present() {
  if (!window || !backBuffer) return;
  if (!window->Present(*backBuffer)) platform::ShowMessage(Sjis("描画に失敗しました。"));
}

bool Game::SetColourDepth(int depth) {
  // The new depth stays in memory even when saving it fails.
  settings.colourDepth = depth;
  return settings.Save();
}
