// A run recorded by an earlier build of the game, kept as it was: today's game must answer it
// frame for frame. It holds the logo, the title, story 1 with message skip and both choices,
// and 13 s of stage 1 flown by the autopilot. A deliberate change to what the game draws, or to
// when it reads its input or the clock, makes it stale; then record it again with
//   kestran-sim --data build/kestran --autopilot --input F1 --until 40 --record FILE
// where F1 holds "1.0 key down F1" and "1.1 key up F1", from a game folder with an empty save/.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/GameHarness.h"

TEST(EarlierRecord, StillReplaysFrameForFrame) {
  if (!GameHarness::BuiltDataAvailable()) GTEST_SKIP() << "needs the built game data";
  const std::string command = std::string("'") + KESTRAN_BINARY_DIR + "/kestran-sim' --data '" + KESTRAN_GAME_DIR +
                              "' --replay '" + KESTRAN_SOURCE_DIR +
                              "/tests/replay/records/opening-and-stage.replay' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("replay: 2549 frames identical"), std::string::npos) << output;
}
