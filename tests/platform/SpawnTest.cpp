#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Spawn.h"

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

TEST_F(StartProgramTest, RunsTheNamedFileFromTheCurrentFolderWithNoArguments) {
  {
    std::ofstream script("stand-in");
    script << "#!/bin/sh\necho \"$# $0\" > ran.txt\n";
  }
  fs::permissions("stand-in", fs::perms::owner_all);
  ASSERT_TRUE(platform::StartProgram("./stand-in"));
  for (int i = 0; i < 200 && !fs::exists("ran.txt"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  std::ifstream ran("ran.txt");
  std::string line;
  std::getline(ran, line);
  EXPECT_EQ(line, "0 ./stand-in");
}

TEST_F(StartProgramTest, AMissingProgramIsNotSearchedForElsewhere) {
  EXPECT_FALSE(platform::StartProgram("./no-such-program"));
  EXPECT_FALSE(platform::StartProgram("./sh"));  // /bin/sh exists, but not here
}
