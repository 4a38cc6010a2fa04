/*
 * Drives the title menu with timed keys and joystick input and reads the cursor back from the
 * screen. Each item's picture has its own colour and place, so the last frame alone shows which
 * item is highlighted. The cursor cases end with a quit, because moving the cursor does not make
 * TitleScene return; the other tests end it by choosing start or exit, then check the next scene,
 * the frame times or the sounds. All input is queued before the call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/flow/SceneFixtures.h"

namespace {

// A menu item's highlight picture, the top-left corner where the scene should draw it, and the
// colour that identifies it.
struct Item {
  const char* file;
  int x, y;
  uint32_t rgb;
};
// The index is the cursor position: 0 start, 1 load, 2 option, 3 exit. Reordering the table would
// break the cursor values expected below.
const Item kItems[4] = {{"pict/start.png", 254, 257, fixtures::kRed},
                        {"pict/load.png", 267, 302, fixtures::kGreen},
                        {"pict/option.png", 242, 346, fixtures::kBlue},
                        {"pict/exit.png", 274, 391, fixtures::kYellow}};

void WriteTitlePictures(const std::filesystem::path& folder) {
  // Grey matches none of the item colours, so an item without its highlight is never taken for a
  // highlighted one.
  fixtures::WritePicture(folder, "pict/title.png", 640, 480, fixtures::kGrey);
  for (const Item& item : kItems) fixtures::WritePicture(folder, item.file, 20, 12, item.rgb);
}

// The item whose highlight the frame shows; -1 when none or more than one.
int HighlightedItem(const Picture& frame) {
  int shown = -1;
  for (int i = 0; i < 4; ++i) {
    // Samples the middle of the 20 by 12 picture; for start that is (264, 263).
    if (!fixtures::IsFull(frame.At(kItems[i].x + 10, kItems[i].y + 6) & 0xFFFFFF, kItems[i].rgb)) continue;
    if (shown >= 0) return -1;
    shown = i;
  }
  return shown;
}

struct CursorCase {
  const char* name;
  std::function<void(platform::VirtualQueue&)> input;
  int cursor;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class TitleCursorTest : public ::testing::TestWithParam<CursorCase> {};

// Runs one input script on the menu and compares the highlighted item with the case's cursor.
TEST_P(TitleCursorTest, MovesOncePerFreshPressOrStickPush) {
  GameHarness h;
  WriteTitlePictures(h.folder);
  Game& game = h.MakeGame();
  h.vp.queue.idleStepMs = 50;
  GetParam().input(h.vp.queue);
  // The latest scripted input is at 1100, so its effect is on screen before the scene ends.
  h.vp.queue.QuitAt(1500);
  EXPECT_FALSE(game.TitleScene());
  EXPECT_EQ(game.scene, kSceneLogo) << "nothing was started";
  EXPECT_EQ(HighlightedItem(h.vp.window.lastFrame), GetParam().cursor);
}

using Q = platform::VirtualQueue;
// These are the keys that move the cursor down and up, not press and release events.
constexpr int kDown = platform::kKeyDown;
constexpr int kUp = platform::kKeyUp;

// The stick cases use axis 1, where 0 is fully up and 65535 fully down. Together they pin the
// limits: a push counts above 60000 or below 5000, and the stick must come back strictly between
// 30000 and 40000 before it can move the cursor again.
INSTANTIATE_TEST_SUITE_P(
    Title, TitleCursorTest,
    ::testing::Values(
        CursorCase{"NoInputStaysOnStart", [](Q&) {}, 0},
        CursorCase{"UpFromStartSelectsExit", [](Q& q) { q.KeyDownAt(100, kUp); }, 3},
        CursorCase{"DownFourTimesComesBackToStart",
                   [](Q& q) {
                     // Presses at 100, 300, 500 and 700, each released before the next, take the
                     // cursor through 1, 2 and 3 and back to 0.
                     for (int i = 0; i < 4; ++i) {
                       q.KeyDownAt(100 + 200 * i, kDown);
                       q.KeyUpAt(200 + 200 * i, kDown);
                     }
                   },
                   0},
        CursorCase{"HeldDownAutoRepeatMovesOnce",
                   [](Q& q) {
                     // No release comes between these, so the last four are repeats and do not
                     // move the cursor.
                     for (int i = 0; i < 5; ++i) q.KeyDownAt(100 + 100 * i, kDown);
                   },
                   1},
        CursorCase{"StickHeldDownMovesOnce", [](Q& q) { q.JoyAxisAt(100, 1, 65535); }, 1},
        CursorCase{"StickUpFromStartSelectsExit", [](Q& q) { q.JoyAxisAt(100, 1, 0); }, 3},
        CursorCase{"StickThroughCentreBandMovesAgain",
                   [](Q& q) {
                     q.JoyAxisAt(100, 1, 65535);
                     // 35000 lies inside the centre band, so the second push counts and the cursor
                     // goes from 1 to 2.
                     q.JoyAxisAt(400, 1, 35000);
                     q.JoyAxisAt(700, 1, 65535);
                   },
                   2},
        CursorCase{"StickOnTheBandEdgeDoesNotRelease",
                   [](Q& q) {
                     q.JoyAxisAt(100, 1, 65535);
                     // 40000 and, below, 30000 are the band's edges and do not release the stick,
                     // so only the first push moves the cursor.
                     q.JoyAxisAt(400, 1, 40000);
                     q.JoyAxisAt(700, 1, 65535);
                     q.JoyAxisAt(900, 1, 30000);
                     q.JoyAxisAt(1100, 1, 65535);
                   },
                   1},
        CursorCase{"StickOnlyMovesPastTheDownEdge",
                   [](Q& q) {
                     // Exactly 60000 is not a push. If it were, the centring at 400 would let
                     // 60001 move the cursor a second time, to 2 instead of 1.
                     q.JoyAxisAt(100, 1, 60000);
                     q.JoyAxisAt(400, 1, 35000);
                     q.JoyAxisAt(700, 1, 60001);
                   },
                   1},
        CursorCase{"StickOnlyMovesPastTheUpEdge",
                   [](Q& q) {
                     // The same check upwards: 5000 does nothing and 4999 wraps from 0 to 3; two
                     // moves would end on 2.
                     q.JoyAxisAt(100, 1, 5000);
                     q.JoyAxisAt(400, 1, 35000);
                     q.JoyAxisAt(700, 1, 4999);
                   },
                   3},
        CursorCase{"StickJustInsideTheBandReleases",
                   [](Q& q) {
                     q.JoyAxisAt(100, 1, 65535);
                     // 30001 and, below, 39999 both release the stick, so all three pushes count:
                     // 1, 2, 3.
                     q.JoyAxisAt(400, 1, 30001);
                     q.JoyAxisAt(700, 1, 65535);
                     q.JoyAxisAt(900, 1, 39999);
                     q.JoyAxisAt(1100, 1, 65535);
                   },
                   3},
        CursorCase{"LoadAndOptionLeaveTheMenuAsItIs",
                   [](Q& q) {
                     // Down selects load, where Enter changes nothing; the next down selects
                     // option, where the repeat at 400 and the fresh Enter at 600 change nothing
                     // either. The cursor must still be on 2 at the quit.
                     q.KeyDownAt(100, kDown);
                     q.KeyUpAt(150, kDown);
                     q.KeyDownAt(200, platform::kKeyReturn);
                     q.KeyDownAt(300, kDown);
                     q.KeyDownAt(400, platform::kKeyReturn);  // a repeat: the key is still down
                     q.KeyUpAt(500, platform::kKeyReturn);
                     q.KeyDownAt(600, platform::kKeyReturn);
                   },
                   2},
        CursorCase{"ButtonsOneAndTwoTogetherDoNotSelect",
                   [](Q& q) {
                     // Button 2 is held when button 1 goes down. Had that chosen start, the scene
                     // would have returned true before the quit.
                     q.JoyButtonAt(100, 2, true);
                     q.JoyButtonAt(200, 1, true);
                   },
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleScene, StartByEnterOrButtonOneDrawsItsFrameAndGoesToTheStory) {
  for (bool byButton : {false, true}) {
    GameHarness h;
    WriteTitlePictures(h.folder);
    Game& game = h.MakeGame();
    h.vp.queue.idleStepMs = 50;
  h.vp.queue.idleStepMs = 50;
    if (byButton) h.vp.queue.JoyButtonAt(500, 1, true);
    else h.vp.queue.KeyDownAt(500, platform::kKeyReturn);
    EXPECT_TRUE(game.TitleScene());
    EXPECT_EQ(game.scene, kSceneStory);
    // The choice takes effect only after its own pass has been drawn, unlike exit, which adds no
    // frame.
    EXPECT_EQ(h.vp.window.frameTimes.back(), 500) << "the selecting pass still presents its frame";
    EXPECT_EQ(HighlightedItem(h.vp.window.lastFrame), 0);
  }
}

TEST(TitleScene, ExitPostsQuitAndKeepsTheLastFrameForOneSecond) {
  GameHarness h;
  WriteTitlePictures(h.folder);
  Game& game = h.MakeGame();
  h.vp.queue.idleStepMs = 50;
  // Slot 1 holds the music, 102 the sound of a move and 103 the sound of a choice.
  ASSERT_TRUE(fixtures::StartSound(h, {1, 102, 103}));
  // One step up from start wraps round to exit.
  h.vp.queue.KeyDownAt(100, kUp);
  h.vp.queue.KeyDownAt(525, platform::kKeyReturn);  // taken on the pass at 550
  size_t framesWhenChosen = 0;
  // Notes how many frames had been presented when Enter was taken, so that a frame drawn after the
  // choice shows up as a difference below.
  h.vp.queue.onTake = [&](const platform::Message& m) {
    if (m.id == platform::kMsgKeyDown && m.wParam == platform::kKeyReturn) framesWhenChosen = h.vp.window.frameTimes.size();
  };
  EXPECT_FALSE(game.TitleScene());
  EXPECT_EQ(platform::ClockMs(), 1550) << "one second without pumping";
  EXPECT_EQ(h.vp.window.frameTimes.size(), framesWhenChosen) << "no frame after the choice";
  EXPECT_EQ(HighlightedItem(h.vp.window.lastFrame), 3);
  // Exit leaves the music playing: there is no "stop 1" here, while choosing start does add one.
  EXPECT_EQ(fixtures::SoundOps(h), (std::vector<std::string>{"play 1 loop primary", "play 102", "play 103"}));
  // Other messages may be queued ahead of the quit, so the loop takes them until it finds it.
  platform::Message next;
  bool quitWaiting = false;
  while (h.vp.queue.Take(next) && !quitWaiting) quitWaiting = next.id == platform::kMsgQuit;
  EXPECT_TRUE(quitWaiting) << "the quit is left for the outer loop";
}

// With no pictures there is no highlight to read, so the cursor is proved by its effect: down to
// 1, back up to 0, and Enter must then start the story.
TEST(TitleScene, MissingPicturesAreNotDrawnButTheMenuWorks) {
  GameHarness h;
  Game& game = h.MakeGame();
  h.vp.queue.idleStepMs = 50;
  h.vp.queue.KeyDownAt(100, kDown);
  h.vp.queue.KeyUpAt(150, kDown);
  h.vp.queue.KeyDownAt(200, kUp);
  h.vp.queue.KeyDownAt(300, platform::kKeyReturn);
  h.vp.queue.QuitAt(10000);  // a menu that lost its cursor fails here instead of waiting for ever
  EXPECT_TRUE(game.TitleScene());
  EXPECT_EQ(game.scene, kSceneStory);
}

}  // namespace

namespace {

// Follows one run from the music's start to its stop and checks the order of all the sound events
// between.
TEST(TitleScene, MovesAndChoicesPlayTheirSoundsOverTheMusic) {
  GameHarness h;
  WriteTitlePictures(h.folder);
  Game& game = h.MakeGame();
  h.vp.queue.idleStepMs = 50;
  ASSERT_TRUE(fixtures::StartSound(h, {1, 102, 103}));
  h.vp.queue.KeyDownAt(100, kDown);
  h.vp.queue.KeyUpAt(150, kDown);
  h.vp.queue.KeyDownAt(200, platform::kKeyReturn);  // load: only the sound
  h.vp.queue.KeyUpAt(250, platform::kKeyReturn);
  // A stick push and a key press play the same move sound, the second "play 102" in the list.
  h.vp.queue.JoyAxisAt(300, 1, 0);                  // back up to start
  h.vp.queue.KeyDownAt(500, platform::kKeyReturn);
  // Taken after the sound bank is set up, so only the scene's own time is measured.
  const long start = platform::ClockMs();
  EXPECT_TRUE(game.TitleScene());
  EXPECT_EQ(fixtures::SoundOps(h),
            (std::vector<std::string>{"play 1 loop primary", "play 102", "play 103", "play 102", "play 103", "stop 1"}));
  // 500 ms until the choice plus the 100 ms pause make 600.
  EXPECT_GE(platform::ClockMs() - start, 600) << "stopping the music pauses 100 ms";
  // Choosing load must not bring up a message either.
  EXPECT_TRUE(h.vp.messages.texts.empty());
}

}  // namespace
