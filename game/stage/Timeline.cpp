/*
 * Holds the first stage's schedule as a constant table and turns its entries into enemies.
 * TakeDueRows compares the table with the stage time and hands back row indices; progress lives in
 * the caller's done flags, so the table itself is never changed. A row's spawns carry the type and
 * position that MakeEnemy takes.
 */
#include "game/stage/Timeline.h"

#include "game/stage/Boss.h"
#include "game/stage/EnemyTypes.h"

namespace {

// Four craft of one type flying in line abreast, 50 pixels apart, from x 700.
std::vector<TimelineSpawn> Line(int type, double y) {
  return {{type, {700, y}}, {type, {750, y}}, {type, {800, y}}, {type, {850, y}}};
}

// Four craft in a slope from (700, y0), each 50 further right and `dy` lower.
std::vector<TimelineSpawn> Slope(int type, double y0, double dy) {
  return {{type, {700, y0}}, {type, {750, y0 + dy}}, {type, {800, y0 + 2 * dy}}, {type, {850, y0 + 3 * dy}}};
}

// Takes `a` by value, so the extended list is the function's own; its spawns stay ahead of those
// of `b`.
std::vector<TimelineSpawn> Join(std::vector<TimelineSpawn> a, const std::vector<TimelineSpawn>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Seven of type 2 closing in from both sides.
std::vector<TimelineSpawn> Pincer() {
  // The upper slope runs through y 60, 120, 180 and 240. The lower one rises from 420 to 300 and
  // stops at three craft, since a fourth would sit at (850, 240), on top of the upper slope's
  // last.
  std::vector<TimelineSpawn> upper = Slope(2, 60, 60);
  std::vector<TimelineSpawn> lower = {{2, {700, 420}}, {2, {750, 360}}, {2, {800, 300}}};
  return Join(upper, lower);
}

}  // namespace

const std::vector<TimelineRow>& Stage1Timeline() {
  // Built once, on the first call; the returned reference stays good until the program ends.
  static const std::vector<TimelineRow> rows = {
      {0, Line(4, 60)},
      {5, Line(4, 370)},
      {10, Slope(2, 60, 60)},
      {15, Slope(2, 420, -60)},
      {20, Line(5, 60)},
      {25, Line(6, 420)},
      {30, Pincer()},
      {35, Join(Slope(2, 60, 60), Line(4, 370))},
      {40, Join(Slope(2, 420, -60), Line(4, 60))},
      {45, Join(Line(5, 60), Line(4, 370))},
      {50, Join(Line(6, 420), Line(4, 60))},
      {55, Join(Line(4, 370), Line(4, 60))},
      {60, {{1, {700, 60}}, {1, {700, 370}}, {3, {850, 200}}}},
      {65, Join(Pincer(), {{1, {700, 60}}, {1, {700, 370}}})},
      {70, {{3, {850, 200}}, {3, {850, 100}}, {3, {850, 300}}}},
      {77, {}, TimelineCue::kStopStageMusic},
      {80, {}, TimelineCue::kStartBossMusic},
      {85, {{7, {640, 200}}}, TimelineCue::kBossEnters},
  };
  return rows;
}

std::vector<size_t> TakeDueRows(const std::vector<TimelineRow>& rows, std::vector<bool>& done, double t) {
  std::vector<size_t> due;
  // A row without a flag in `done` is never returned, so `done` needs one entry per row.
  for (size_t i = 0; i < rows.size() && i < done.size(); ++i) {
    if (done[i] || !(rows[i].after < t)) continue;
    done[i] = true;
    due.push_back(i);
  }
  return due;
}

std::unique_ptr<Enemy> MakeEnemy(int type, const EnemyPictures& pictures, Point position) {
  // The range test must precede the lookup: type 0 or 8 would index outside the array of seven.
  const Picture* picture = type >= 1 && type <= 7 ? pictures[type - 1] : nullptr;
  switch (type) {
    case 1: return std::make_unique<EnemyType1>(picture, position);
    case 2: return std::make_unique<EnemyType2>(picture, position);
    case 3: return std::make_unique<EnemyType3>(picture, position);
    case 4: return std::make_unique<EnemyType4>(picture, position);
    case 5: return std::make_unique<EnemyType5>(picture, position);
    case 6: return std::make_unique<EnemyType6>(picture, position);
    case 7: return std::make_unique<EnemyType7>(picture, position);
    default: return nullptr;
  }
}
