#pragma once
#include <cstdint>
#include <map>
#include <string>

class Game;

// Every stage attempt, from the sortie to the result or the game over, is recorded while it
// is played (when the platform records: the game program's does) and kept in the save folder
// for its player to watch and share: the newest few and the best-scoring one.

// What a stage attempt needs set in the game to start again as it did: the record's "state".
using StageStartState = std::map<std::string, std::string>;
StageStartState TakeStageStartState(const Game& game);
// Sets a recorded start in the game; false, saying why, on one this game cannot take (and
// then the game is as it was). Check only tells whether Set would take it.
bool SetStageStartState(Game& game, const StageStartState& state, std::string& error);
bool CheckStageStartState(const StageStartState& state, std::string& error);

// Around the stage scene: the record begins, then ends with the attempt's outcome and is kept.
void BeginStageAttempt(Game& game);
void EndStageAttempt(Game& game);

// The kept replays, below the save folder.
constexpr const char* kReplayFolder = "save/replays";
constexpr const char* kReplaySuffix = ".kestran-replay";
constexpr const char* kBestReplay = "save/replays/best-stage1.kestran-replay";
constexpr int kKeptAttempts = 5;
// Keeps a finished attempt's record: as the newest of the last few (the oldest goes), and as
// the best when it scores above the one kept. Each file is written crash-safely; false when
// the newest could not be kept.
bool KeepStageReplay(const std::string& record, int64_t score);
