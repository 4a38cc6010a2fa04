/*
 * Checks stage 1 at three depths: its timeline and background scroll as plain functions, single
 * ticks of a run at chosen stage times, and the whole of Game::RunStage fed with queued key and
 * window events. The single-tick tests set fields of a Stage1Run directly, pass a time in seconds
 * that may jump ahead, then read the run, the recorded events or pixels of the back buffer. The
 * pixel checks need a folder holding few pictures, so that a black pixel means no menu or tally
 * was drawn there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/stage/Stage1.h"
#include "game/stage/Timeline.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/stage/StageTestSupport.h"

namespace {

Picture Solid(int w, int h, uint32_t colour) {
  Picture p;
  p.Create(w, h, 24);
  FillPicture(p, colour);
  return p;
}

// The top byte is masked off, so whatever it holds cannot make a black pixel count as drawn.
bool IsBlackAt(const Picture& frame, int x, int y) { return (frame.At(x, y) & 0x00FFFFFFu) == 0; }

// A game with the menu and tally pictures in its folder (everything else missing, so
// nothing but those draws) and a stage run built there.
struct Stage1Fixture {
  // The pictures are written before the run is made, so they are in place whether the run or a
  // later tick loads them.
  Stage1Fixture() : game(harness.MakeGame()) {
    WriteGamePicture("pict/continue.png", Solid(250, 100, 0x0000FF));
    WriteGamePicture("pict/gameover.png", Solid(250, 100, 0x00FF00));
    WriteGamePicture("pict/score_frame.png", Solid(350, 326, 0xFF0000));
    run = std::make_unique<Stage1Run>();
  }
  // The time goes straight to the tick without moving the harness's clock, so a test can skip a
  // minute at once. The buffer is blacked first, so a non-black pixel afterwards was drawn by this
  // very tick.
  void TickAt(double t) {
    FillPicture(BackBuffer(), 0);
    RunStage1Tick(game, *run, t);
  }
  // Must stay declared before game: members are initialised in this order, and game is bound to
  // what MakeGame returns.
  GameHarness harness;
  Game& game;
  std::unique_ptr<Stage1Run> run;
};

}  // namespace

TEST(Stage1Timeline, LetsInEightySixCraftThenTheBoss) {
  const auto& rows = Stage1Timeline();
  int craft = 0;
  for (const TimelineRow& r : rows)
    for (const TimelineSpawn& s : r.spawns) craft += s.type != 7;
  EXPECT_EQ(craft, 86);
  const TimelineRow& last = rows.back();
  EXPECT_EQ(last.after, 85);
  ASSERT_EQ(last.spawns.size(), 1u);
  EXPECT_EQ(last.spawns[0].type, 7);
  EXPECT_EQ(last.cue, TimelineCue::kBossEnters);
}

TEST(Stage1Timeline, RowsRunStrictlyAfterTheirTimeAndAStallCatchesUpInOrder) {
  const auto& rows = Stage1Timeline();
  // The flags are carried from call to call, so a row already taken is not returned again. The
  // jump from 5.01 to 26.0 yields four rows at once, lowest index first, and 26.03 then finds
  // nothing new.
  std::vector<bool> done(rows.size(), false);
  EXPECT_TRUE(TakeDueRows(rows, done, 0.0).empty());
  EXPECT_EQ(TakeDueRows(rows, done, 0.03), std::vector<size_t>{0});
  EXPECT_TRUE(TakeDueRows(rows, done, 5.0).empty());
  EXPECT_EQ(TakeDueRows(rows, done, 5.01), std::vector<size_t>{1});
  EXPECT_EQ(TakeDueRows(rows, done, 26.0), (std::vector<size_t>{2, 3, 4, 5}));
  EXPECT_TRUE(TakeDueRows(rows, done, 26.03).empty());
}

TEST(Stage1, TheBackgroundScrollsThreePixelsATickAndWrapsToAFreshPanel) {
  // 213 steps of 3 bring 640 down to 1. The 214th would give -2, so it puts scrollX back to 640
  // and returns true, which ends the loop.
  int scrollX = 640;
  std::vector<int> seen;
  int ticks = 0;
  bool swapped = false;
  while (!swapped) {
    swapped = ScrollBackground(scrollX);
    seen.push_back(scrollX);
    ++ticks;
  }
  EXPECT_EQ(seen[0], 637);
  EXPECT_EQ(seen[seen.size() - 2], 1);
  EXPECT_EQ(seen.back(), 640);
  EXPECT_EQ(ticks, 214);
}

TEST(Stage1, TheFirstTickLetsTheFirstWaveInAndAStallBringsTheRestInOrder) {
  Stage1Fixture f;
  // The timeline's 86 craft and the boss exist from the start; its rows only let them into the
  // enemies list.
  EXPECT_EQ(f.run->enemyObjects.size(), 87u);
  EXPECT_EQ(f.run->boss->GetHitPoints(), 5000);
  f.run->laserEnergy = 50;  // spent, so that the recharge shows
  f.TickAt(0.03);
  EXPECT_EQ(f.run->enemies.size(), 4u);
  EXPECT_EQ(f.run->enemies.front()->x, 695);  // let in, then stepped once
  EXPECT_EQ(f.run->laserEnergy, 50) << "less than 0.6 s since the stage began";
  // This jump passes the time of every row, and the boss's row is the last, so the boss ends up at
  // the back of the list.
  f.TickAt(85.5);
  EXPECT_EQ(f.run->enemies.back(), f.run->boss);
  EXPECT_TRUE(f.run->bossPresent);
  EXPECT_EQ(f.harness.events.back(), platform::RunEvent{platform::BossEntered{}});
  EXPECT_EQ(f.run->laserEnergy, 51) << "one point for the stall, however long";
  // The 0.6 s wait counts from the tick that gave the last point: from 85.5 to here is too short,
  // 86.15 is long enough, and the wait then starts again from 86.15.
  f.TickAt(86.05);
  EXPECT_EQ(f.run->laserEnergy, 51) << "0.55 s after the last recharge";
  f.TickAt(86.15);
  EXPECT_EQ(f.run->laserEnergy, 52) << "0.65 s after it";
  f.TickAt(86.7);
  EXPECT_EQ(f.run->laserEnergy, 52) << "0.55 s after that one";
}

// The stage music stops on the first tick after 77 s and the boss's music starts, looping in
// the primary role, on the first tick after 80 s; no other tick around them touches either.
TEST(Stage1, TheStageMusicStopsAfter77SecondsAndTheBossMusicStartsAfter80) {
  Stage1Fixture f;
  const auto wave = soundtest::SineWave(1, 22050, 0.05);
  soundtest::WriteFile(f.harness.folder / "music" / "stage1.wav", wave);
  soundtest::WriteFile(f.harness.folder / "music" / "boss1.wav", wave);
  ASSERT_TRUE(f.game.soundBank.Init(nullptr));
  // The second argument is the number the sound events carry: 0 in the expected stop, 3 in the
  // expected start.
  ASSERT_TRUE(f.game.soundBank.LoadWave("music\\stage1.wav", 0));
  ASSERT_TRUE(f.game.soundBank.LoadWave("music\\boss1.wav", 3));
  f.TickAt(76.0);  // everything up to the last wave is let in
  using platform::RunEvent;
  const struct {
    double t;
    std::vector<RunEvent> sounds;
  } rows[] = {
      {76.99, {}},
      {77.0, {}},
      {77.02, {RunEvent{platform::SoundStopped{0}}}},
      {77.05, {}},
      {79.99, {}},
      {80.0, {}},
      {80.01, {RunEvent{platform::SoundPlayed{3, true, true}}}},
      {80.04, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.t);
    // Only events added by this tick are compared, and the filter below drops those that are not
    // about sound.
    const size_t before = f.harness.events.size();
    f.TickAt(r.t);
    std::vector<RunEvent> sounds;
    for (size_t i = before; i < f.harness.events.size(); ++i) {
      const RunEvent& e = f.harness.events[i];
      if (std::holds_alternative<platform::SoundPlayed>(e) || std::holds_alternative<platform::SoundStopped>(e) ||
          std::holds_alternative<platform::AllSoundsStopped>(e))
        sounds.push_back(e);
    }
    EXPECT_EQ(sounds, r.sounds);
  }
}

TEST(Stage1, AClearShowsTheTallyAfterTwoSecondsAndEndsAfterTen) {
  Stage1Fixture f;
  // Takes exactly the boss's full 5000 hit points, so the tick at 90.0 finds it destroyed and
  // records the clear.
  f.run->boss->Damage(5000);
  f.run->alive = false;  // destroyed too, the menu waiting: the clear takes it away
  f.run->deathTime = 80.0;
  f.run->input.enter = true;
  f.TickAt(90.0);
  EXPECT_TRUE(f.run->cleared);
  EXPECT_EQ(f.run->clearTime, 90.0);
  EXPECT_TRUE(f.harness.Saw<platform::BossDestroyed>());
  f.TickAt(92.0);
  EXPECT_TRUE(IsBlackAt(BackBuffer(), 300, 100));
  // Checked before the tally appears, because its 350 by 326 panel at (145, 77) covers this point
  // as well.
  EXPECT_TRUE(IsBlackAt(BackBuffer(), 300, 200));  // no menu
  f.TickAt(92.03);
  EXPECT_FALSE(IsBlackAt(BackBuffer(), 300, 100));  // the panel at (145, 77)
  f.TickAt(100.0);
  EXPECT_TRUE(f.run->running);
  f.TickAt(100.03);
  EXPECT_FALSE(f.run->running);
  EXPECT_EQ(f.game.scene, kSceneLogo);  // untouched by the menu
}

TEST(Stage1, TheContinueMenuComesTwoSecondsAfterTheDestruction) {
  Stage1Fixture f;
  f.run->alive = false;
  f.run->deathTime = 10.0;
  f.TickAt(12.0);
  EXPECT_TRUE(IsBlackAt(BackBuffer(), 300, 200));
  f.TickAt(12.03);
  EXPECT_FALSE(IsBlackAt(BackBuffer(), 300, 200));
  // The two menu pictures are filled in different colour bytes, so a high value here can only come
  // from the continue picture.
  EXPECT_EQ((BackBuffer().At(300, 200) >> 16) & 0xFF, 254u);  // continue selected, opaque
  f.run->input.down = true;
  f.TickAt(12.06);
  EXPECT_EQ(f.run->continueChoice, 1);
  f.run->input = {};
  f.run->input.button1 = true;
  // Set away from the logo first, so that the change made by confirming choice 1 shows.
  f.game.scene = kSceneStage;
  f.TickAt(12.09);
  EXPECT_FALSE(f.run->running);
  EXPECT_EQ(f.game.scene, kSceneLogo);
  EXPECT_FALSE(IsBlackAt(BackBuffer(), 300, 250));  // drawn on the confirming tick too
}

TEST(Stage1Flow, ALoneShipIsDestroyedTheMenuFollowsAndContinueOrGiveUpChoose) {
  GameHarness h;
  Game& game = h.MakeGame();
  WriteGamePicture("pict/continue.png", Solid(250, 100, 0x0000FF));
  WriteGamePicture("pict/gameover.png", Solid(250, 100, 0x00FF00));
  ResetWeaponTimers();
  ResetRingPhase();
  h.events.clear();  // the new game's save/sys

  long deathMs = -1, menuMs = -1;
  int keyToPress = platform::kKeyReturn;
  // Runs on every presented frame. It notes when the ship was lost and when the menu first shows,
  // then queues the keys relative to that moment. Down comes 100 ms before Return, so the choice
  // has moved before it is confirmed. The locals are captured by reference, so the second run can
  // reset them and change the key.
  h.vp.window.onPresent = [&](const Picture& frame) {
    const long now = platform::ClockMs();
    if (deathMs < 0 && h.Saw<platform::ShipDestroyed>()) deathMs = now;
    if (deathMs >= 0 && menuMs < 0 && !IsBlackAt(frame, 300, 200)) {
      menuMs = now;
      if (keyToPress == platform::kKeyDown) h.vp.queue.KeyDownAt(now + 100, platform::kKeyDown);
      h.vp.queue.KeyDownAt(now + 200, platform::kKeyReturn);
      h.vp.queue.KeyUpAt(now + 300, platform::kKeyReturn);
      h.vp.queue.KeyUpAt(now + 300, platform::kKeyDown);
    }
  };
  h.vp.queue.QuitAt(400000);  // a safety net: never reached

  game.scene = kSceneStage;
  ASSERT_TRUE(game.RunStage());
  ASSERT_GE(deathMs, 0);
  EXPECT_GT(menuMs - deathMs, 2000);
  EXPECT_LE(menuMs - deathMs, 2040);
  EXPECT_EQ(game.scene, kSceneStage);  // continue was selected
  EXPECT_FALSE(h.Saw<platform::FileWritten>());

  // Continue: the stage starts again with a new ship, which is destroyed in its turn.
  h.events.clear();
  // The first run's menu may still be in the buffer, and its pixels would be taken for the new
  // menu as soon as the ship is lost.
  FillPicture(BackBuffer(), 0);
  // The callback records a time only while it is negative, so both must be reset for the second
  // run.
  deathMs = menuMs = -1;
  keyToPress = platform::kKeyDown;
  ASSERT_TRUE(game.RunStage());
  EXPECT_GE(deathMs, 0);
  EXPECT_EQ(game.scene, kSceneLogo);  // gave up
  EXPECT_EQ(game.stage, 1);
  EXPECT_FALSE(h.Saw<platform::FileWritten>());
  EXPECT_FALSE(std::filesystem::exists("save/clear"));
}

TEST(Stage1Flow, ClosingTheWindowDuringTheSortieEndsTheGame) {
  GameHarness h;
  Game& game = h.MakeGame();
  h.vp.queue.CloseAt(1000);
  EXPECT_FALSE(game.RunStage());
  // The stage must stop within 100 ms of the close at 1000.
  EXPECT_LT(platform::ClockMs(), 1100);
}

TEST(StageScenes, StagesWithoutContentShowANoticeAndReturnToTheLogo) {
  for (int stage : {2, 6}) {
    // A new harness for each stage, so the clock limits below measure one notice alone.
    GameHarness h;
    Game& game = h.MakeGame();
    game.stage = static_cast<uint8_t>(stage);
    game.scene = kSceneStage;
    EXPECT_TRUE(game.RunStage());
    EXPECT_EQ(game.scene, kSceneLogo);
    EXPECT_GE(platform::ClockMs(), 3000);
    EXPECT_LT(platform::ClockMs(), 3100);
    EXPECT_EQ(h.vp.window.frameHashes.size(), 1u);
  }
  GameHarness h;
  Game& game = h.MakeGame();
  // A quit during the 3 s notice must cut it short and make the scene return false.
  h.vp.queue.QuitAt(500);
  EXPECT_FALSE(game.ReservedScene());
  EXPECT_LT(platform::ClockMs(), 600);
}
