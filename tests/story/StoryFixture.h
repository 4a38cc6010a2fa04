#pragma once
#include <string>
#include <vector>

#include "tests/flow/SceneFixtures.h"

// A story scene on the virtual platform with a small set of pictures: the message window,
// the next-page mark, five solid backgrounds, two portraits and a small portrait. The
// script is written as story 2 (plain text) unless a test says otherwise.
struct StoryFixture {
  // Watched points: the background (clear of everything else), the portrait, the message
  // window, the next-page mark, the small portrait.
  static constexpr int kBackgroundPoint = 0, kCharaPoint = 1, kWindowPoint = 2, kMarkPoint = 3, kMiniPoint = 4,
                       kBigCharaOnlyPoint = 5;  // inside the big portrait, outside the small one

  explicit StoryFixture(const std::string& script, int story = 2, bool joystick = false);

  bool Play() { return game->StoryScene(); }
  uint32_t Last(int point) const { return frames.back().pixels[point]; }
  // True when any frame showed `rgb` at full opacity at the point.
  bool EverShown(int point, uint32_t rgb) const;

  GameHarness h;
  Game* game = nullptr;
  std::vector<fixtures::Frame> frames;
};
