#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "platform/system/Spawn.h"

namespace fs = std::filesystem;

class StartProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    char pattern[] = "/tmp/kestran-spawn-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  fs::path previous_, folder_;
};

TEST_F(StartProgramTest, RunsTheNamedFileFromTheCurrentFolderWithItsArgumentsEachWhole) {
  {
    // The line appears under its final name only once it is complete.
    std::ofstream script("stand-in");
    script << "#!/bin/sh\nprintf '%s' \"$# $0\" > ran.tmp\nfor a do printf ' [%s]' \"$a\" >> ran.tmp; done\n"
              "mv ran.tmp ran.txt\n";
  }
  fs::permissions("stand-in", fs::perms::owner_all);
  const struct {
    std::vector<std::string> arguments;
    std::string seen;
  } cases[] = {
      {{}, "0 ./stand-in"},
      {{"--replay", "/tmp/my run \"1\" ä.kestran-replay", "*", "$HOME"},
       "4 ./stand-in [--replay] [/tmp/my run \"1\" ä.kestran-replay] [*] [$HOME]"},
  };
  for (const auto& c : cases) {
    fs::remove("ran.txt");
    ASSERT_TRUE(platform::StartProgram("./stand-in", c.arguments));
    // The started program is this process's child: wait for it to end, whenever that is.
    // (A child of an earlier test in the same process may end first; the loop goes on until
    // the file is there or no child is left.)
    int status = 0;
    while (!fs::exists("ran.txt") && waitpid(-1, &status, 0) > 0) {
    }
    std::ifstream ran("ran.txt");
    std::string line;
    std::getline(ran, line);
    EXPECT_EQ(line, c.seen);
  }
}

TEST_F(StartProgramTest, AMissingProgramIsNotSearchedForElsewhere) {
  EXPECT_FALSE(platform::StartProgram("./no-such-program"));
  EXPECT_FALSE(platform::StartProgram("./sh"));  // /bin/sh exists, but not here
}
