#include "game/sound/SoundBank.h"

#include "game/resources/Texts.h"
#include "platform/music/AudioDevice.h"
#include "platform/system/Clock.h"
#include "platform/music/MusicDecoding.h"
#include "platform/messages/MessageBox.h"
#include "platform/system/Paths.h"

SoundBank* soundBankRef = nullptr;

namespace {

// Stopping waits this long so that a sound cut off just before a scene change is really gone.
constexpr long kStopPauseMs = 100;

}  // namespace

SoundBank::SoundBank(platform::AudioDevice* device) : device_(device) {}

SoundBank::~SoundBank() {
  Shutdown();
  if (soundBankRef == this) soundBankRef = nullptr;  // the stage's actors must not reach a bank that is gone
}

bool SoundBank::Init(platform::Window*) {
  if (initialised_) return true;
  if (!device_ || !device_->Open(kSlotCount)) return false;
  deviceOpen_ = true;
  initialised_ = true;
  return true;
}

bool SoundBank::LoadWave(std::string path, int slot) {
  if (!initialised_ || !ValidSlot(slot)) return false;
  platform::AudioChunk* chunk = device_->LoadFile(platform::ToNativePath(path));
  if (!chunk) return false;
  SetChunk(slot, chunk);
  return true;
}

void SoundBank::SetChunk(int slot, platform::AudioChunk* chunk) {
  if (chunks_[slot]) {
    device_->HaltChannel(slot);
    device_->FreeChunk(chunks_[slot]);
  }
  chunks_[slot] = chunk;
}

std::span<const uint8_t> SoundBank::WaveImage(int slot) const {
  if (!ValidSlot(slot) || !waveBuffers_[slot]) return {};
  return {waveBuffers_[slot].get(), waveImageSizes_[slot]};
}

bool SoundBank::Play(int slot, bool loop, bool primary) {
  if (!initialised_) {
    // A machine without a sound device plays on in silence: its player hears of it once,
    // not at every cursor move and every shot.
    if (!toldNotReady_) platform::ShowMessage(Sjis("DirectX Musicの初期化が出来ていません。"));
    toldNotReady_ = true;
    return false;
  }
  if (!HasSound(slot)) {
    platform::ShowMessage(Sjis("セグメントに音楽データが読み込まれていません。"));
    return false;
  }
  device_->HaltChannel(slot);
  if (loop) looping_[slot] = true;

  if (primary && StartChannel(slot, true)) {
    if (primarySlot_ >= 0 && primarySlot_ != slot) device_->HaltChannel(primarySlot_);
    primarySlot_ = slot;
  } else if (StartChannel(slot, false)) {
    // As a secondary sound; the primary music, if any, keeps playing.
    if (primarySlot_ == slot) primarySlot_ = -1;
  } else {
    platform::ShowMessage(Sjis("DirectX Musicの演奏に失敗しました。"));
    return false;
  }
  return true;
}

bool SoundBank::StartChannel(int slot, bool primary) {
  return device_->PlayChannel(slot, chunks_[slot], looping_[slot] ? -1 : 0, primary);
}

bool SoundBank::Stop(int slot, bool noWait) {
  if (!initialised_) return false;
  if (!HasSound(slot)) return true;
  device_->StopChannel(slot);
  if (primarySlot_ == slot) primarySlot_ = -1;
  if (!noWait) platform::ProcessClock().SleepMs(kStopPauseMs);
  return true;
}

bool SoundBank::StopAll() {
  if (!initialised_) return false;
  device_->StopAll();
  primarySlot_ = -1;
  platform::ProcessClock().SleepMs(kStopPauseMs);
  return true;
}

void SoundBank::Shutdown() {
  if (deviceOpen_) {
    device_->HaltAll();
    platform::ProcessClock().SleepMs(kStopPauseMs);
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (chunks_[slot]) device_->FreeChunk(chunks_[slot]);
    chunks_[slot] = nullptr;
    waveBuffers_[slot].reset();
    waveImageSizes_[slot] = 0;
  }
  if (deviceOpen_) device_->Close();
  deviceOpen_ = false;
  primarySlot_ = -1;
}
