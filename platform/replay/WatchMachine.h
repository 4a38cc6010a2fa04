#pragma once
#include <memory>

#include "platform/music/AudioDevice.h"
#include "platform/Services.h"

namespace platform {
class VirtualPlatform;
}

namespace platform::replay {

// The machine a watched replay's game is built and loads on before the record's player takes
// over: a virtual one, as when a replay is checked headless (its clock and message boxes are
// installed program-wide for its lifetime), whose sound goes on to the watcher's device.
class WatchMachine {
 public:
  // soundFails: the recorded game had no sound device, so this one has none either.
  // hearThrough: the watcher's sound device, used when it opens with `channels`; a watcher
  // without one hears nothing, and the game is told of a device all the same.
  WatchMachine(bool soundFails, AudioDevice* hearThrough, int channels);
  ~WatchMachine();
  WatchMachine(const WatchMachine&) = delete;
  WatchMachine& operator=(const WatchMachine&) = delete;

  Services services();

 private:
  std::unique_ptr<VirtualPlatform> machine_;
};

}  // namespace platform::replay
