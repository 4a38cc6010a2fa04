#include "game/flow/Game.h"
#include "game/resources/Texts.h"
#include "platform/messages/MessageBox.h"

namespace {

struct MusicRow {
  int slot;
  const char* path;
  int progressAfter;  // bar cells shown once this row is loaded
};

constexpr MusicRow kMusic[] = {
    {0, "music\\stage1.ogg", 2},
    {1, "music\\op.ogg", 5},
    {2, "music\\message01.ogg", 7},
    {3, "music\\boss1.ogg", 10},
};

struct EffectRow {
  int slot;
  const char* path;
};

constexpr EffectRow kEffects[] = {
    {100, "music\\effect1.wav"}, {101, "music\\effect2.wav"}, {102, "music\\effect3.wav"},
    {103, "music\\effect4.wav"}, {104, "music\\effect5.wav"}, {105, "music\\effect6.wav"},
    {106, "music\\effect7.wav"}, {107, "music\\effect8.wav"}, {108, "music\\effect9.wav"},
    {109, "music\\effect10.wav"},
};

constexpr int kBarCells = 10;

}  // namespace

void Game::PrepareLoadingMusic() {
  for (const MusicRow& row : kMusic) soundBank.PrepareOgg(row.path, row.slot, true);
}

// Starts the sound bank and fills its slots, with a progress bar over the slow part (the
// music is decoded in full). False only when the bank cannot be started.
bool Game::LoadingScene() {
  if (!soundBank.Init(window)) {
    platform::ShowMessage(Sjis("DirectX Musicの初期化に失敗しました。"));
    return false;
  }
  soundBankRef = &soundBank;

  Picture frame, cell, label;
  LoadPicture("pict\\progressbar.png", frame);
  LoadPicture("pict\\progressbar_parts.png", cell);
  LoadPicture("pict\\loading.png", label);
  DrawLoadingProgress(0, frame, cell, label);

  for (const MusicRow& row : kMusic) {
    if (!soundBank.LoadOgg(row.path, row.slot, true))
      platform::ShowMessage(Sjis(std::string(row.path) + "の読み込みに失敗しました。"));
    platform::Message message;
    // The window was closed while loading: nothing more loads, and Run starts no scene.
    if (!PumpMessages(message)) return true;
    DrawLoadingProgress(row.progressAfter, frame, cell, label);
  }
  for (const EffectRow& row : kEffects) soundBank.LoadWave(row.path, row.slot);
  return true;
}

bool Game::DrawLoadingProgress(int cells, Picture& frame, Picture& cell, Picture& label) {
  FillPicture(*backBuffer, 0);
  DrawPicture(label, *backBuffer, MakeRect(0, 0, 290, 28), MakeRect(340, 440, 630, 468), 255);
  DrawPicture(frame, *backBuffer, MakeRect(0, 0, 306, 30), MakeRect(167, 225, 473, 255), 255);
  for (int i = 0; i < cells && i < kBarCells; ++i)
    DrawPicture(cell, *backBuffer, MakeRect(0, 0, 28, 22), MakeRect(171 + 30 * i, 229, 199 + 30 * i, 251), 255);
  Present();
  return true;
}
