#pragma once
#include <cstdint>
#include <string>

#include "platform/replay/Player.h"
#include "platform/replay/ReplayLog.h"
#include "platform/replay/Switchboard.h"

class Game;

// A kept stage attempt played back in a game: the same game, given what the record says it
// was given, must show the same frames. The game is built on a switchboard's services and has
// loaded its data; for the attempt the switchboard connects it to the record's player.

// Whether a record is a stage attempt this game can start; false, saying why, when not.
bool IsStageReplay(const platform::replay::ReplayRecord& record, std::string& error);

// Whether the recorded game could not open its sound device: a replay's device must then fail
// too, so the game shows the same message box and skips the same pauses.
bool RecordedWithoutSound(const platform::replay::ReplayRecord& record);

struct StageReplayOutcome {
  int verdict = 1;      // the player's: 0 when every frame was the same and the record used up
  int64_t score = 0;    // as this game played it
  bool cleared = false;
  size_t frames = 0;
};

// Plays the attempt; the switchboard is connected back to what it was when it ends. The
// player's services are installed for the attempt (its clock, random generator and boxes).
StageReplayOutcome PlayStageReplay(Game& game, platform::replay::Switchboard& board,
                                   platform::replay::Player& player);
