// save/sys survives the process being killed while saving: a thousand SIGKILLs at random
// moments into a child that saves two different records in turn, and after each one the
// file is whole, 312 bytes, holding one record or the other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/support/GameHarness.h"

namespace {

std::vector<uint8_t> SavedSysBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(InterruptedSave, AThousandKillsNeverLeaveATornFile) {
  GameHarness h;
  Game& game = h.MakeGame();
  SystemSettings a = game.settings, b = game.settings;
  a.colourDepth = 16;
  a.points = 1111;
  b.colourDepth = 32;
  b.points = 2222;
  b.bestScores[5][4] = -1;
  ASSERT_TRUE(a.Save());
  const auto bytesA = a.ToBytes(), bytesB = b.ToBytes();
  const auto temp = h.folder / "save/sys.tmp";
  std::mt19937 random(12345);
  int killedInsideASave = 0;  // the kill left the half-done temporary file behind
  for (int round = 0; round < 1000; ++round) {
    std::filesystem::remove(temp);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        b.Save();
        a.Save();
      }
    }
    usleep(random() % 3000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const auto bytes = SavedSysBytes(h.folder / "save/sys");
    ASSERT_EQ(bytes.size(), 312u) << "round " << round;
    const bool isA = std::equal(bytes.begin(), bytes.end(), bytesA.begin());
    const bool isB = std::equal(bytes.begin(), bytes.end(), bytesB.begin());
    ASSERT_TRUE(isA || isB) << "round " << round;
    if (std::filesystem::exists(temp)) ++killedInsideASave;
  }
  // Without kills landing inside a save the rounds above would prove nothing.
  EXPECT_GT(killedInsideASave, 0);
  // What the last kill left loads as a whole record, and a stale temporary file does not
  // stop the next save.
  SystemSettings read;
  EXPECT_TRUE(read.Load(16));
  EXPECT_TRUE(read.ToBytes() == bytesA || read.ToBytes() == bytesB);
  EXPECT_TRUE(b.Save());
  EXPECT_EQ(SavedSysBytes(h.folder / "save/sys"), std::vector<uint8_t>(bytesB.begin(), bytesB.end()));
}
