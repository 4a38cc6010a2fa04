// A second copy of the game refuses to run on a save folder another copy holds.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "platform/system/InstanceLock.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
  int exitCode = -1;
  std::string errors;
};

// Starts the built game in `folder` on SDL's dummy drivers (or the video driver given) and
// waits for it (killing it after 30 s, so a fault cannot hang the tests).
GameRun RunGame(const fs::path& folder, const char* videoDriver = "dummy") {
  const fs::path program = fs::path(KESTRAN_GAME_DIR) / "KESTRAN_640_480";
  const fs::path errors = folder / "stderr.txt";
  pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  GameRun run;
  int status = 0;
  for (int waited = 0; waited < 3000 && waitpid(child, &status, WNOHANG) == 0; ++waited) usleep(10000);
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return run;
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  run.errors = text.str();
  return run;
}

struct TempGameFolder {
  fs::path path;
  TempGameFolder() {
    char pattern[] = "/tmp/kestran-instance-XXXXXX";
    path = mkdtemp(pattern);
    fs::create_directories(path / "pict");  // no pictures: the game ends by itself
    fs::create_directories(path / "save");
  }
  ~TempGameFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

TEST(SingleInstance, OneLockPerSaveFolderUntilReleased) {
  TempGameFolder folder;
  const std::string save = (folder.path / "save").string();
  auto first = std::make_unique<platform::InstanceLock>();
  platform::InstanceLock second;
  ASSERT_EQ(first->Acquire("UniqueName", save), platform::InstanceLock::Result::kAcquired);
  EXPECT_EQ(second.Acquire("UniqueName", save), platform::InstanceLock::Result::kHeldElsewhere);
  // Another game folder's saves are another's business.
  platform::InstanceLock beside;
  EXPECT_EQ(beside.Acquire("UniqueName", (folder.path / "other" ).string()), platform::InstanceLock::Result::kAcquired)
      << "a missing save folder is made";
  first.reset();
  EXPECT_EQ(second.Acquire("UniqueName", save), platform::InstanceLock::Result::kAcquired);
}

// Whatever else stands under the lock's name, the lock is not taken there and nothing it
// points to is touched; the game then tells the player (below).
TEST(SingleInstance, OnlyAPlainFileInAFolderThatCanBeMadeLocks) {
  TempGameFolder folder;
  const fs::path save = folder.path / "save";
  const fs::path lockFile = save / ".UniqueName.lock";
  const fs::path target = folder.path / "target";
  std::ofstream(target) << "someone's file";
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::string folder;
  };
  const Case cases[] = {
      {"a link to another file", [&] { fs::create_symlink(target, lockFile); }, save.string()},
      {"a folder", [&] { fs::create_directory(lockFile); }, save.string()},
      {"a pipe", [&] { mkfifo(lockFile.c_str(), 0644); }, save.string()},
      {"a save folder whose parent is missing", [] {}, (folder.path / "no" / "such").string()},
      {"a save folder that is a file", [] {}, target.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(lockFile, ec);
    c.plant();
    platform::InstanceLock lock;
    EXPECT_EQ(lock.Acquire("UniqueName", c.folder), platform::InstanceLock::Result::kFailed);
  }
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's file");
}

TEST(SingleInstance, SecondProcessIsToldAndExitsWhileTheFirstKeepsRunning) {
  if (!fs::exists(fs::path(KESTRAN_GAME_DIR) / "KESTRAN_640_480")) GTEST_SKIP() << "the game is not built";
  TempGameFolder folder;

  // Alone, the game starts, finds no pictures, ends and says nothing about another copy.
  const GameRun alone = RunGame(folder.path);
  EXPECT_EQ(alone.exitCode, 0);
  EXPECT_EQ(alone.errors.find("すでに起動"), std::string::npos) << alone.errors;
  EXPECT_EQ(fs::file_size(folder.path / "save/sys"), 312u);

  // A first copy, standing in as a helper process, holds the lock until told to end.
  int toHelper[2], fromHelper[2];
  ASSERT_EQ(pipe2(toHelper, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(fromHelper, O_CLOEXEC), 0);
  pid_t helper = fork();
  if (helper == 0) {
    close(toHelper[1]);
    close(fromHelper[0]);
    platform::InstanceLock lock;
    char result = lock.Acquire("UniqueName", (folder.path / "save").string()) == platform::InstanceLock::Result::kAcquired
                      ? 'y'
                      : 'n';
    if (write(fromHelper[1], &result, 1) != 1) _exit(1);
    char done;
    while (read(toHelper[0], &done, 1) > 0) {
    }
    _exit(0);
  }
  close(toHelper[0]);
  close(fromHelper[1]);
  char ready = 0;
  ASSERT_EQ(read(fromHelper[0], &ready, 1), 1);
  ASSERT_EQ(ready, 'y');

  const GameRun second = RunGame(folder.path);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_NE(second.errors.find("message: KESTRANはすでに起動されています。本ゲームは多重起動には対応しておりませんので、"
                               "強制終了させていただきます。"),
            std::string::npos)
      << second.errors;

  // The first copy still runs and still holds the lock.
  EXPECT_EQ(waitpid(helper, nullptr, WNOHANG), 0);
  platform::InstanceLock probe;
  EXPECT_EQ(probe.Acquire("UniqueName", (folder.path / "save").string()), platform::InstanceLock::Result::kHeldElsewhere);
  close(toHelper[1]);
  int status = 0;
  waitpid(helper, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(fromHelper[0]);
}

// No lock to be had at all is told, not a silent end.
TEST(SingleInstance, AGameThatCannotLockItsSaveFolderSaysSo) {
  if (!fs::exists(fs::path(KESTRAN_GAME_DIR) / "KESTRAN_640_480")) GTEST_SKIP() << "the game is not built";
  TempGameFolder folder;
  fs::create_directory(folder.path / "save" / ".UniqueName.lock");
  const GameRun run = RunGame(folder.path);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.errors.find("message: 記録を保存するフォルダ（save）を使えないため"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("すでに起動"), std::string::npos) << "no other copy runs";
}

// A start that cannot open SDL's video tells a player who started it from a terminal why, on
// standard error, and ends with code 1.
TEST(GameStart, WithoutADisplayItSaysWhyAndEndsWithCode1) {
  TempGameFolder folder;
  const GameRun run = RunGame(folder.path, "no-such-video-driver");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("KESTRAN: no display: "), std::string::npos) << run.errors;
}
