/*
 * Checks how talk pages and branch choices answer to keys, stick and buttons while the story scene
 * runs on virtual time. A test hands a short script to the fixture, queues its input with time
 * stamps and then calls Play, which returns only when the scene is over, so the input has to be
 * queued first. The result is read afterwards from the recorded frames and the clock. For choices
 * the evidence is a colour: each generated label shows its own background.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/story/StoryFixture.h"

using namespace fixtures;
using F = StoryFixture;
using Q = platform::VirtualQueue;

namespace {

constexpr int kEnter = platform::kKeyReturn;

TEST(Dialogue, NextPageMarkBlinksHalfASecondInEachSecond) {
  StoryFixture s("<TALK>name;text;\n");
  // Passes 10 ms apart, not the fixture's 50, sample the blink near its edges: lit at 490, dark at
  // 500. Up to Enter at 3205 ms that gives about 320 frames, hence the bound of 300.
  s.h.vp.queue.idleStepMs = 10;
  s.h.vp.queue.KeyDownAt(3205, kEnter);
  EXPECT_TRUE(s.Play());
  ASSERT_GT(s.frames.size(), 300u);
  for (const Frame& f : s.frames) {
    SCOPED_TRACE(f.ms);
    const long phase = f.ms % 1000;  // the page opened at 0
    EXPECT_EQ(IsFull(f.pixels[F::kMarkPoint], kWhite), phase > 0 && phase < 500);
    EXPECT_TRUE(IsFull(f.pixels[F::kWindowPoint], kGrey));
  }
}

TEST(Dialogue, EveryPageNeedsAFreshPress) {
  StoryFixture s("<TALK>;one;\n<TALK>;two;\n");
  // Enter held from 0.3 s: the keyboard repeats it, but only the first press counts.
  for (long ms = 300; ms < 3000; ms += 100) s.h.vp.queue.KeyDownAt(ms, kEnter);
  s.h.vp.queue.KeyUpAt(3000, kEnter);
  s.h.vp.queue.JoyButtonAt(3100, 1, true);
  // The fixture was built without a joystick and captured in that state, so the capture is
  // repeated once one is attached.
  s.h.vp.joystick.attached = true;
  s.h.vp.joystick.Capture();
  EXPECT_TRUE(s.Play());
  EXPECT_EQ(platform::ClockMs(), 3100) << "the second page closed on the button, not on the held key";
}

TEST(Dialogue, MessageSkipShowsEachPageForOneFrame) {
  StoryFixture s("<TALK>a;one;\n<TALK>b;two;\n<TALK>c;three;\n");
  // No input is queued: a page that waited for a press would last until the fixture's quit at
  // 600000 ms, and Play would return false.
  s.game->messageSkip = true;
  EXPECT_TRUE(s.Play());
  EXPECT_EQ(s.frames.size(), 3u);
  EXPECT_TRUE(IsFull(s.frames[0].pixels[F::kMarkPoint], kWhite));
}

// A choice script: each label changes the background to its own colour, then the story ends.
std::string ChoiceScript(const std::string& count, int choiceLines) {
  // choiceLines indexes this table, so it may be 5 at most. The count is separate text, so that a
  // case can write "9" or "two" above its lines.
  const char* labels[] = {"L1", "L2", "L3", "L4", "L5"};
  std::string script;
  script.append("<BRANCH>").append(count).append(";\n");
  for (int i = 0; i < choiceLines; ++i)
    script.append("<CHOICE>選択").append(std::to_string(i + 1)).append(";").append(labels[i]).append(";\n");
  const char* backs[] = {"red", "green", "blue", "yellow", "white"};
  for (int i = 0; i < 5; ++i) {
    script.append("<").append(labels[i]).append(">\n<BACK>pict\\").append(backs[i]).append(".png;\n");
    // Without the jump the story would run on into the next label and show a second colour. The
    // fifth block needs none, as <END> follows it.
    if (i < 4) script.append("<GOTO>END;\n");
  }
  return script.append("<END>\n");
}

const uint32_t kChoiceColours[] = {kRed, kGreen, kBlue, kYellow, kWhite};

struct ChoiceCase {
  const char* name;
  std::string count;
  int lines;
  std::function<void(Q&)> input;
  // It is also 0 when no choice is offered: reading then runs on into <L1>, which shows red.
  int taken;  // the choice whose label the story went on after (0-based)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, TheSelectedChoiceJumpsToItsLabelAndSkipsTheRest) {
  const ChoiceCase& c = GetParam();
  StoryFixture s(ChoiceScript(c.count, c.lines), 2, /*joystick=*/true);
  c.input(s.h.vp.queue);
  EXPECT_TRUE(s.Play());
  EXPECT_EQ(s.game->scene, kSceneStage);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(s.EverShown(F::kBackgroundPoint, kChoiceColours[i]), i == c.taken) << "background " << i;
}

void Press(Q& q, long ms, int key) {
  // The release 50 ms later lets the next press of the same key count as a fresh one.
  q.KeyDownAt(ms, key);
  q.KeyUpAt(ms + 50, key);
}
constexpr int kDown = platform::kKeyDown;
constexpr int kUp = platform::kKeyUp;

INSTANTIATE_TEST_SUITE_P(
    Branch, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"EnterTakesTheFirst", "3", 3, [](Q& q) { Press(q, 200, kEnter); }, 0},
        ChoiceCase{"DownTakesTheSecond", "3", 3, [](Q& q) { Press(q, 200, kDown), Press(q, 400, kEnter); }, 1},
        ChoiceCase{"UpFromTheFirstWrapsToTheLast", "3", 3, [](Q& q) { Press(q, 200, kUp), Press(q, 400, kEnter); }, 2},
        ChoiceCase{"DownFromTheLastWrapsToTheFirst", "3", 3,
                   [](Q& q) {
                     for (int i = 0; i < 3; ++i) Press(q, 200 + 200 * i, kDown);
                     Press(q, 1000, kEnter);
                   },
                   0},
        ChoiceCase{"HeldDownMovesOnce", "3", 3,
                   [](Q& q) {
                     for (int i = 0; i < 6; ++i) q.KeyDownAt(200 + 100 * i, kDown);
                     Press(q, 1000, kEnter);
                   },
                   1},
        ChoiceCase{"OneChoiceStaysSelected", "1", 1,
                   [](Q& q) { Press(q, 200, kDown), Press(q, 400, kUp), Press(q, 600, kEnter); }, 0},
        ChoiceCase{"StickHeldMovesOnceAndButtonOneTakes", "3", 3,
                   [](Q& q) {
                     q.JoyAxisAt(200, 1, 65535);
                     q.JoyButtonAt(800, 1, true);
                   },
                   1},
        ChoiceCase{"StickThroughTheCentreBandMovesAgain", "3", 3,
                   [](Q& q) {
                     // The first push moves from 0 to 1, 35000 lies in the centre band and
                     // releases the stick, and the second push moves on to 2.
                     q.JoyAxisAt(200, 1, 65535);
                     q.JoyAxisAt(400, 1, 35000);
                     q.JoyAxisAt(600, 1, 65535);
                     q.JoyButtonAt(800, 1, true);
                   },
                   2},
        ChoiceCase{"StickUpWrapsAndTheBandEdgeDoesNotRelease", "3", 3,
                   [](Q& q) {
                     // Up from 0 wraps to 2. Since 30000 is still outside the centre band, the
                     // second push does nothing; had it counted, choice 1 would be taken.
                     q.JoyAxisAt(200, 1, 0);
                     q.JoyAxisAt(400, 1, 30000);
                     q.JoyAxisAt(600, 1, 0);
                     q.JoyButtonAt(800, 1, true);
                   },
                   2},
        ChoiceCase{"ButtonsOneAndTwoDoNotTake", "3", 3,
                   [](Q& q) {
                     // Button 2 is never released, so button 1 goes down while it is held. Neither
                     // takes choice 0, and the keys then move to 1 and take it.
                     q.JoyButtonAt(200, 2, true);
                     q.JoyButtonAt(300, 1, true);
                     Press(q, 500, kDown);
                     Press(q, 700, kEnter);
                   },
                   1},
        ChoiceCase{"FourthAndFifthCanBeTaken", "5", 5, [](Q& q) { Press(q, 200, kUp), Press(q, 400, kEnter); }, 4},
        ChoiceCase{"CountAboveFiveReadsFive", "9", 5, [](Q& q) { Press(q, 200, kUp), Press(q, 400, kEnter); }, 4},
        // A count below one is no choice: the line does nothing and the script reads on.
        ChoiceCase{"CountZeroDoesNothing", "0", 2, [](Q&) {}, 0},
        ChoiceCase{"CountNotANumberDoesNothing", "two", 2, [](Q&) {}, 0},
        ChoiceCase{"NegativeCountDoesNothing", "-3", 2, [](Q&) {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
