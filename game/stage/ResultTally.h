#pragma once
#include <array>
#include <cstdint>
#include <string>

// The result panel's three lines (UTF-8): the score, its conversion into points (÷ 200,
// rounding toward zero) and the points total it leads to.
std::array<std::string, 3> TallyLines(int64_t score, int32_t points);

// Points gained for a score.
inline int64_t PointsForScore(int64_t score) { return score / 200; }

// Enters a score into a best-first table of five: a score already present is not entered
// twice, and the smallest of the six falls off.
void EnterBestScore(std::array<int64_t, 5>& table, int64_t score);
