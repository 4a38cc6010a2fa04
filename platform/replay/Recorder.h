#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/messages/MessageBox.h"
#include "platform/replay/ReplayLog.h"
#include "platform/replay/Takes.h"
#include "platform/Services.h"

namespace platform::replay {

class Journal;
class RecordingClock;
class RecordingQueue;
class RecordingJoystick;
class RecordingWindow;
class RecordingMessageBoxes;

// Records a run for replaying: stands between the game and the machine's services (the
// queue, joystick, window, the program-wide clock and message boxes) and writes down every
// answer the game gets, plus a hash of every frame it presents. Until Start succeeds it
// records nothing and services() are the real ones. With takes enabled it also records the
// game's stage attempts into memory, one at a time, for the game to keep.
class Recorder final : public TakeRecorder {
 public:
  // realMessages: where message boxes really go (nullptr: standard error).
  Recorder(Services real, MessageBoxSink* realMessages);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Opens the record and takes the start state (the random generator, the desktop depth and
  // the files in save/ of the current folder); from now on the recording clock and message
  // boxes are installed program-wide. `driver` and `options` say how to start the game again.
  bool Start(const std::string& path, const std::string& driver, const std::map<std::string, std::string>& options,
             std::string& error);
  // Start with the file named by an environment variable, if it is set; a failure is told
  // on standard error and the run goes on unrecorded.
  void StartFromEnvironment(const char* variable, const std::string& driver);
  bool recording() const;
  // Stands between the game and the services from now on, so that the game can record its
  // attempts (services().takes); `gameVersion` heads every take.
  void EnableTakes(const std::string& gameVersion);
  void BeginTake(const std::map<std::string, std::string>& state) override;
  std::string EndTake(const std::map<std::string, std::string>& result) override;

  Services services();
  // Runs something the program does around the game that must not appear in the record
  // (it reads the clock, say, where a replay has no such step).
  void Unrecorded(const std::function<void()>& action);
  // Ends the record ("end" line); unless takes are enabled, puts the real clock and message
  // boxes back.
  void Finish();

 private:
  bool Install(std::string& error);
  void Uninstall();
  ReplayHeader StartHeader() const;

  Services real_;
  MessageBoxSink* realMessages_;
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<RecordingClock> clock_;
  std::unique_ptr<RecordingQueue> queue_;
  std::unique_ptr<RecordingJoystick> joystick_;
  std::unique_ptr<RecordingWindow> window_;
  std::unique_ptr<RecordingMessageBoxes> messages_;
  bool installed_ = false;
  bool takesEnabled_ = false;
  std::string gameVersion_;
  std::string dataDigest_;
  ReplayHeader takeHeader_;
};

}  // namespace platform::replay
