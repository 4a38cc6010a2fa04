#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages/MessageBox.h"
#include "platform/Services.h"
#include "platform/system/Clock.h"
#include "platform/replay/ReplayLog.h"
#include "platform/virtual/VirtualAudio.h"

namespace platform::replay {

class PlayerClock;
class PlayerQueue;
class PlayerJoystick;
class PlayerWindow;
class PlayerMessageBoxes;

// Plays a record back: the services answer the game from the record, in order. Every call
// must be the one the record has next (with the same arguments); every presented frame
// must hash as recorded. At the first difference the player says where it lies, on
// standard error, and ends the process with exit code 1: the game cannot go on sensibly
// once it has left the record.
class Player {
 public:
  explicit Player(ReplayRecord record);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Installs the replay clock, message boxes and exit hook program-wide, and puts the
  // random generator in its recorded state.
  void Install();
  // Puts back the clock and message boxes that were there before Install.
  void Uninstall();
  Services services();

  // After the game has ended by itself: prints the verdict and returns the exit code
  // (0 when every frame matched and the record is used up, 1 otherwise).
  int Finish();
  // Called before the process ends on a difference (to remove temporary files).
  std::function<void()> beforeExit;
  // Called with the player's words when the game parts from the record, before beforeExit:
  // "recorded by 1.0.0.1; from 1:23 this version plays differently".
  std::function<void(const std::string& message)> onParting;
  // For a player watching: called with every clock reading the game is given, before the game
  // has it (a watch holds the game here until real time has caught up), and with every frame
  // once its hash has matched (what is shown is a copy: the game's frame stays as it is).
  std::function<void(long recordedMs)> onClock;
  std::function<void(const Picture& frame)> onShown;
  // The replay's sound: it plays nothing. Make it fail to open when the recorded run could
  // not open its sound device, so the game takes the same path again.
  VirtualAudio audio;

  size_t frames() const { return frames_; }
  const ReplayHeader& header() const { return record_.header; }
  // How far into the record the game has played, as m:ss from its first clock reading.
  std::string PlayedTime() const;
  std::string PartingMessage() const;

  // For the player's services: the next event, which must be of one of these kinds and
  // start with these numbers (and carry this text, when given); `asked` describes the call.
  const ReplayEvent& Expect(std::initializer_list<EventKind> kinds, const std::vector<int64_t>& inputs = {},
                            const std::string& text = {});
  const ReplayEvent* Peek() const;
  void Presented(const std::string& hash);
  void TimeRead(long ms) { lastMs_ = ms; }

 private:
  // The recorded run is over: the verdict, then the process ends with it.
  [[noreturn]] void EndHere();
  [[noreturn]] void Stop(int code, const std::string& report);
  std::string Where(size_t index) const;

  ReplayRecord record_;
  size_t next_ = 0;
  size_t frames_ = 0;
  long startMs_ = 0;
  long lastMs_ = 0;
  bool installed_ = false;
  Clock* previousClock_ = nullptr;
  MessageBoxSink* previousMessages_ = nullptr;
  std::unique_ptr<PlayerClock> clock_;
  std::unique_ptr<PlayerQueue> queue_;
  std::unique_ptr<PlayerJoystick> joystick_;
  std::unique_ptr<PlayerWindow> window_;
  std::unique_ptr<PlayerMessageBoxes> messages_;
};

}  // namespace platform::replay
