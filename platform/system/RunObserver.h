#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// What a run does that someone outside the game may watch: the headless runner prints it,
// tests compare it, the real game has nobody watching. One type per kind of event; texts are
// UTF-8. The platform reports messages, sounds and saved files, the game the rest.
struct SceneChanged {
  std::string scene;  // "Loading", "Logo", "Title", "Prologue", "Story", "Stage", "Reserved", "WeaponShop"
  bool operator==(const SceneChanged&) const = default;
};
struct MessageShown {
  std::string text;
  bool operator==(const MessageShown&) const = default;
};
struct SoundPlayed {
  int slot = 0;
  bool loop = false;
  bool primary = false;
  bool operator==(const SoundPlayed&) const = default;
};
struct SoundStopped {
  int slot = 0;
  bool operator==(const SoundStopped&) const = default;
};
struct AllSoundsStopped {
  bool operator==(const AllSoundsStopped&) const = default;
};
struct FileWritten {
  std::string file;  // as the game names it: "save/sys"
  size_t bytes = 0;
  bool operator==(const FileWritten&) const = default;
};
struct ShipDestroyed {
  bool operator==(const ShipDestroyed&) const = default;
};
struct BossEntered {
  bool operator==(const BossEntered&) const = default;
};
struct BossDestroyed {
  bool operator==(const BossDestroyed&) const = default;
};
struct StageCleared {
  int64_t score = 0;
  int32_t points = 0;  // the points total after the clear
  bool operator==(const StageCleared&) const = default;
};
struct ChoiceMade {
  int index = 0;
  std::string label;  // the script label the story goes on after
  bool operator==(const ChoiceMade&) const = default;
};
struct LoadoutChosen {
  int weaponZ = 0;
  int weaponX = 0;
  int weaponC = 0;
  bool operator==(const LoadoutChosen&) const = default;
};

using RunEvent = std::variant<SceneChanged, MessageShown, SoundPlayed, SoundStopped, AllSoundsStopped, FileWritten,
                              ShipDestroyed, BossEntered, BossDestroyed, StageCleared, ChoiceMade, LoadoutChosen>;

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void OnEvent(const RunEvent& event) = 0;
};

// The process's one watcher (nullptr: nobody), like the clock and the message boxes.
void InstallRunObserver(RunObserver* observer);
RunObserver* InstalledRunObserver();
// Tells the watcher, if there is one.
void Report(const RunEvent& event);

}  // namespace platform
