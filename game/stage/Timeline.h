#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/graphics/Pictures.h"
#include "game/stage/Enemy.h"
#include "game/stage/Point.h"

// One enemy of a timeline row: its type (1–7) and its starting top-left corner.
struct TimelineSpawn {
  int type;
  Point position;
};

// What a row does besides letting enemies in.
enum class TimelineCue { kNone, kStopStageMusic, kStartBossMusic, kBossEnters };

// A row runs on the first tick whose stage time is strictly greater than `after`.
struct TimelineRow {
  double after;
  std::vector<TimelineSpawn> spawns;
  TimelineCue cue = TimelineCue::kNone;
};

const std::vector<TimelineRow>& Stage1Timeline();

// The rows not yet carried out whose time lies below t, in table order; each is marked
// done. After a stall every overdue row comes out at once.
std::vector<size_t> TakeDueRows(const std::vector<TimelineRow>& rows, std::vector<bool>& done, double t);

// The pictures the enemy types are drawn with, indexed by type − 1.
using EnemyPictures = std::array<const Picture*, 7>;

// Builds an enemy of a type 1–7; null for any other number.
std::unique_ptr<Enemy> MakeEnemy(int type, const EnemyPictures& pictures, Point position);
