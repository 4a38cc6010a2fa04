/*
 * Times one stage tick in a crowded scene and divides it by the time of a full-screen blend, using
 * the median of 201 samples for each. The tick changes the scene it runs on, so the scene is
 * rebuilt before every sample, outside the timed part. Everything runs on a virtual platform
 * inside a temporary folder, which becomes the current directory for the duration and is removed
 * afterwards.
 */
#include "bench/StageTickBench.h"
#include "bench/Figures.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/flow/Game.h"
#include "game/stage/Boss.h"
#include "game/stage/Stage1.h"
#include "game/stage/Weapons.h"
#include "platform/system/Random.h"
#include "platform/virtual/VirtualPlatform.h"

namespace {

// Odd, so that the sample at index 100 is the true middle, with 100 on either side.
constexpr int kSamples = 201;

// Sprite-like content: noise with premultiplied alpha, or opaque noise for backgrounds.
void Noise(Picture& p, int width, int height, bool alpha) {
  p.Create(width, height, alpha ? 32 : 24, alpha);
  for (int i = 0; i < width * height; ++i) {
    const uint32_t a = alpha ? static_cast<uint32_t>(platform::Rand() % 256) : 0xFF;
    uint32_t word = a << 24;
    for (int shift = 0; shift < 24; shift += 8) word |= static_cast<uint32_t>(platform::Rand()) % (a + 1) << shift;
    p.Data()[i] = word;
  }
}

void FillStagePictures(StagePictures& p) {
  Noise(p.ship, 70, 250, true);
  Noise(p.shots, 100, 225, true);
  Noise(p.effects, 1600, 960, true);
  Noise(p.digits, 250, 50, true);
  Noise(p.boss, 4500, 150, true);
  Noise(p.meter, 180, 50, true);
  Noise(p.meterEmpty, 180, 50, true);
  Noise(p.face, 21, 21, true);
  Noise(p.bossMeter, 480, 26, true);
  Noise(p.panel2, 640, 480, false);
  Noise(p.panel3, 640, 480, false);
}

// The busy moment the tick is measured in; restored before every sample.
void SetBusyState(Stage1Run& run) {
  std::fill(run.rowDone.begin(), run.rowDone.end(), true);
  // Leaves the boss as the only entry, dropping whatever earlier ticks added.
  run.enemies.assign(1, run.boss);
  EnemyType7& boss = *run.boss;
  boss.x = 350;
  boss.y = 150;
  boss.hitPoints = 3000;
  boss.counter = 704;  // 705 after the step: a rapid ring on frame 4
  boss.frame = 3;
  run.bossPresent = true;
  run.bossMeterAlpha = 255;
  run.ship->SetPosition(40, 420);

  run.enemyShots.clear();
  for (int i = 0; i < 300; ++i) {
    // The steps 37 and 53 share no factor with 500 and 380, so no two shots coincide. Shot 14
    // lands at (138, 372) with angle 252. x stays at 120 or more and y below 390, away from the
    // ship at (40, 420).
    const double x = 120 + (i * 37) % 500, y = 10 + (i * 53) % 380;  // clear of the ship
    run.enemyShots.emplace_back(Point(x, y), (i * 18) % 360, Point(), kShotEnemyStraight);
  }
  run.playerShots.clear();
  for (int i = 0; i < 40; ++i) run.playerShots.emplace_back(Point(100 + 12 * i, 440), 0, Point(), kShotMachineGun);
  run.effects.clear();
  for (int i = 0; i < 60; ++i) run.effects.emplace_back(Point(50 + (i * 97) % 560, 40 + (i * 61) % 400), i % 6);
}

// Work returns its own seconds, so it can do its preparation before starting its clock. Only the
// middle element has to be in place, hence nth_element rather than a full sort.
template <typename Work>
double MedianSeconds(Work work) {
  std::vector<double> samples;
  samples.reserve(kSamples);
  for (int i = 0; i < kSamples; ++i) samples.push_back(work());
  std::nth_element(samples.begin(), samples.begin() + kSamples / 2, samples.end());
  return samples[kSamples / 2];
}

}  // namespace

double MeasureTickBusyVsBlend24() {
  using Clock = std::chrono::steady_clock;
  const auto previousDir = std::filesystem::current_path();
  char pattern[] = "/tmp/kestran-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  std::filesystem::create_directories(folder / "save");
  std::filesystem::current_path(folder);

  double ratio = 0;
  {
    // The inner block destroys the game and the platform before the folder is left and deleted. vp
    // comes first because game uses its services and must go before it.
    platform::VirtualPlatform vp;  // no window, no input, silent
    Game game(vp.services());
    Picture back;
    back.Create(640, 480, 24);
    game.backBuffer = &back;
    // These resets take no argument: the state they clear lives outside game and run, so a fresh
    // run alone would not reset it.
    ResetWeaponTimers();
    ResetRingPhase();

    Stage1Run run;
    FillStagePictures(run.pictures);
    double t = 100.0;
    const double tick = MedianSeconds([&] {
      SetBusyState(run);
      // Time moves on with every sample, from 100.03 to 106.03, so no tick sees the same moment
      // twice.
      t += 0.03;
      const auto start = Clock::now();
      RunStage1Tick(game, run, t);
      return std::chrono::duration<double>(Clock::now() - start).count();
    });

    Picture screen;
    Noise(screen, 640, 480, false);
    const Rect all{0, 0, 640, 480};
    const double blend = MedianSeconds([&] {
      const auto start = Clock::now();
      DrawPicture(screen, back, all, all, 128);
      return std::chrono::duration<double>(Clock::now() - start).count();
    });
    ratio = blend > 0 ? tick / blend : 0;
  }

  // Leave the folder before removing it. Passing ec keeps a failed removal from throwing and
  // losing the ratio.
  std::filesystem::current_path(previousDir);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return ratio;
}

KESTRAN_MEASURED_FIGURE(tick_busy_vs_blend24, MeasureTickBusyVsBlend24, 4.0);
