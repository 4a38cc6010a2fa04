#pragma once
#include "platform/music/AudioDevice.h"
#include "platform/messages/Joystick.h"
#include "platform/messages/MessageQueue.h"
#include "platform/Window.h"

namespace platform {
namespace replay {
class TakeRecorder;
}

// What the game needs from the machine, behind small interfaces: the real SDL platform
// and the virtual one used by tests and the headless runner both provide these.
// (The clock, the random generator, message boxes and the run's watcher are program-wide.)
struct Services {
  MessageQueue* queue = nullptr;
  Joystick* joystick = nullptr;
  Window* window = nullptr;
  AudioDevice* audio = nullptr;
  int desktopDepth = 32;  // bits per pixel of the desktop when the game starts
  // Where the game's stage attempts are recorded for its player to keep; none in tests and
  // while a replay is being watched.
  replay::TakeRecorder* takes = nullptr;
};

}  // namespace platform
