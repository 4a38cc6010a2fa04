#include "platform/replay/WatchMachine.h"

#include "platform/virtual/VirtualPlatform.h"

namespace platform::replay {

WatchMachine::WatchMachine(bool soundFails, AudioDevice* hearThrough, int channels)
    : machine_(std::make_unique<VirtualPlatform>()) {
  machine_->audio.failOpen = soundFails;
  // The device is tried first: one that fails to open must not make the game take another path.
  if (!soundFails && hearThrough && hearThrough->Open(channels)) {
    hearThrough->Close();
    machine_->audio.PlayThrough(hearThrough);
  }
}

WatchMachine::~WatchMachine() = default;

Services WatchMachine::services() { return machine_->services(); }

}  // namespace platform::replay
