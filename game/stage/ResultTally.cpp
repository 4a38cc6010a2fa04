/*
 * Formats the result panel's numbers and keeps each stage's table of five best scores. DrawResult
 * only reads the table and the points total, while RecordHighScore changes the table through
 * EnterBestScore. Both pick the table by stage number, which counts from 1.
 */
#include "game/stage/ResultTally.h"

#include <cinttypes>
#include <cstdio>

#include "game/flow/Game.h"
#include "game/graphics/Text.h"
#include "game/resources/Texts.h"
#include "game/stage/StageTarget.h"

namespace {

std::string Format(const char* format, int64_t a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

// The third number may go unused: snprintf ignores arguments beyond those the format asks for.
std::string Format(const char* format, int64_t a, int64_t b, int64_t c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

constexpr Rect kRankingLines[5] = {
    {245, 127, 479, 147}, {245, 161, 479, 181}, {245, 192, 479, 214}, {245, 228, 479, 248}, {245, 261, 479, 281},
};
constexpr Rect kTallyLines[3] = {{245, 330, 479, 345}, {245, 347, 479, 362}, {245, 364, 479, 379}};

}  // namespace

std::array<std::string, 3> TallyLines(int64_t score, int32_t points) {
  // Score 12345 with 100 points gives 61, so the lines end in \"= 61\" and \"100 + 61 = 161\".
  const int64_t gained = PointsForScore(score);
  return {Format("%" PRId64, score), Format("%" PRId64 " ÷ 200 = %" PRId64, score, gained),
          Format("%" PRId64 " + %" PRId64 " = %" PRId64, points, gained, points + gained)};
}

void EnterBestScore(std::array<int64_t, 5>& table, int64_t score) {
  for (int64_t stored : table)
    if (stored == score) return;
  std::array<int64_t, 6> all{};
  for (int i = 0; i < 5; ++i) all[i] = table[i];
  // The sixth slot lets the sort decide who drops out: 600 entered into 900, 700, 500, 300, 100
  // pushes out the 100, while a 50 would drop out itself.
  all[5] = score;
  // Insertion sort, best first; equal scores keep their order.
  for (int i = 1; i < 6; ++i)
    for (int j = i; j > 0 && all[j - 1] < all[j]; --j) std::swap(all[j - 1], all[j]);
  for (int i = 0; i < 5; ++i) table[i] = all[i];
}

void Game::DrawResult(int64_t score, Picture& panel) {
  if (panel.IsNull()) return;
  Picture& target = StageTarget(*this);
  DrawPicture(panel, target, MakeRect(0, 0, 350, 326), MakeRect(145, 77, 495, 403), 255);
  const auto& table = settings.bestScores[stage - 1];
  for (int i = 0; i < 5; ++i) DrawTextRight(target, kRankingLines[i], Format("%" PRId64, table[i]));
  const auto lines = TallyLines(score, settings.points);
  for (int i = 0; i < 3; ++i) DrawTextRightSmall(target, kTallyLines[i], Sjis(lines[i]));
}

bool Game::RecordHighScore(int64_t score) {
  EnterBestScore(settings.bestScores[stage - 1], score);
  return true;
}
