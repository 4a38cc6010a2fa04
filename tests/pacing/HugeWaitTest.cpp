#include <gtest/gtest.h>

#include "platform/system/Clock.h"
#include "tests/pacing/PassCountingQueue.h"
#include "tests/story/StoryFixture.h"

// A script can ask for any pause. One longer than the clock can count must still sleep
// until something happens (here the fixture's quit, 600 s on), not wrap round into a due
// time already past and spin; a hugely negative one ends at once.
TEST(ScenePacing, AHugePauseSleepsInsteadOfSpinning) {
  struct Case {
    const char* seconds;
    bool endsAtOnce;
  };
  const Case cases[] = {{"1e300", false}, {"1e999", false}, {"1e16", false}, {"-1e300", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    StoryFixture f(std::string("<SLEEP>") + c.seconds + ";\n");
    PassCountingQueue queue(f.h.vp.queue, false);
    f.game->services.queue = &queue;
    if (c.endsAtOnce) {
      EXPECT_TRUE(f.Play());
      EXPECT_LT(platform::ClockMs(), 1000);
    } else {
      EXPECT_FALSE(f.Play()) << "only the quit ends the pause";
      EXPECT_EQ(platform::ClockMs(), 600000);
      EXPECT_LE(queue.idlePasses, 3) << "a pass every " << f.h.vp.queue.idleStepMs << " ms is a spin";
    }
  }
}
