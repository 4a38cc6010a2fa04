#pragma once
#include "game/sound/SoundBank.h"

// Every stage sound is a one-shot effect on the game's one bank; without a bank (no sound
// device, or a test) the stage stays silent.
inline void PlayStageSound(int slot) {
  if (soundBankRef) soundBankRef->Play(slot, false, false);
}

// The sound slots the stage uses.
enum StageSoundSlot : int {
  kSoundExplosion = 100,
  kSoundShot = 101,
  kSoundBeam = 104,
  kSoundEnemyShot = 105,
  kSoundHit = 106,
  kSoundBossTriple = 108,
  kSoundBomb = 109,
};
