#pragma once
#include <string>

#include "platform/messages/MessageBox.h"
#include "platform/messages/MessageQueue.h"
#include "platform/music/AudioDevice.h"
#include "platform/system/Clock.h"
#include "platform/Window.h"

// A kept stage attempt watched in the game's own window, with its sound, at the recorded pace
// (platform::replay::ReplayWatch has the controls). The game loads on a virtual machine, then the
// record's player answers it; the screen only shows what it draws and hears what it plays.
//
// The game's saves go to a private folder made for the watch (with the save files the record
// carries) and removed after it: the player's own saves are not read or written, and no attempt
// is kept. A watch takes no single-instance lock, so a player can watch while playing.
struct WatchScreen {
  platform::MessageQueue& queue;  // the window's messages: the controls
  platform::Window& window;       // shown when the attempt starts, closed when it ends
  platform::AudioDevice* audio;   // what plays; none for a silent watch
  platform::Clock& clock;         // real time
  platform::MessageBoxSink& boxes;
};

// Plays the replay in `path` (as the system's file functions take it) to its end, or until the
// viewer leaves (the process ends there). A file that cannot be read, or a record that parts from
// this version of the game, is told in a message box. Returns the exit code: 0 when every frame
// was the same.
int WatchReplayFile(const std::string& path, const WatchScreen& screen);
