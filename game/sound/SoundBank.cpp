#include "game/sound/SoundBank.h"

// Placeholder until the mixer-backed bank lands: a bank that never starts.
SoundBank* soundBankRef = nullptr;

SoundBank::SoundBank() = default;
SoundBank::~SoundBank() { Shutdown(); }
bool SoundBank::Init(platform::Window*) { return false; }
bool SoundBank::LoadWave(std::string, int) { return false; }
bool SoundBank::LoadOgg(std::string, int, bool) { return false; }
bool SoundBank::Play(int, bool, bool) { return false; }
bool SoundBank::Stop(int, bool) { return false; }
bool SoundBank::StopAll() { return false; }
void SoundBank::Shutdown() {}
