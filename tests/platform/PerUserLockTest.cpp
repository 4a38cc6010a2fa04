// The single-instance lock is per user: two players of one machine, each starting the game
// with no $XDG_RUNTIME_DIR (a su shell, cron), one after the other and side by side, and one
// of them leaving a trap for the other in the shared temporary folder.
// Real users are needed (useradd, setuid): run as root, skipped otherwise.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system/InstanceLock.h"

namespace fs = std::filesystem;

namespace {

int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A user made for the test and removed after it, with a home folder of its own.
struct TestUser {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
  fs::path home;
  TestUser(const std::string& tag, const fs::path& base) {
    name = "kestran-" + tag + std::to_string(getpid());
    // useradd refuses while another holds the user database's lock: try a few times.
    for (int attempt = 0; attempt < 20 && Shell("useradd --no-create-home --user-group --shell /bin/false " + name) != 0;
         ++attempt)
      usleep(100000);
    if (const passwd* entry = getpwnam(name.c_str())) {
      uid = entry->pw_uid;
      gid = entry->pw_gid;
    }
    home = base / name;
    fs::create_directories(home);
    if (uid != 0 && chown(home.c_str(), uid, gid) != 0) uid = 0;
  }
  ~TestUser() {
    if (uid != 0) Shell("userdel " + name + " 2>/dev/null");
  }
  bool Made() const { return uid != 0; }
};

// One game of one user: a process that takes the lock as that user and keeps it until ended,
// as a running game does. `runtimeDir` empty: no $XDG_RUNTIME_DIR at all.
class UserGame {
 public:
  UserGame(const TestUser& user, const fs::path& sharedTemp, const std::string& runtimeDir = "") {
    int fromGame[2];
    if (pipe(fromGame) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fromGame[0]);
      if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) _exit(3);
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test stopped half-way leaves no game behind
      setenv("TMPDIR", sharedTemp.c_str(), 1);
      setenv("HOME", user.home.c_str(), 1);
      unsetenv("XDG_CACHE_HOME");
      if (runtimeDir.empty())
        unsetenv("XDG_RUNTIME_DIR");
      else
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
      platform::InstanceLock lock;
      const char result = "ahf"[static_cast<int>(lock.Acquire("UniqueName"))];
      if (write(fromGame[1], &result, 1) != 1) _exit(4);
      close(fromGame[1]);
      for (;;) pause();  // until ended, like a game that runs on
    }
    close(fromGame[1]);
    if (pid_ < 0 || read(fromGame[0], &result_, 1) != 1) result_ = '?';
    close(fromGame[0]);
  }
  ~UserGame() { End(); }
  // 'a' acquired, 'h' held by another game, 'f' failed.
  char result() const { return result_; }
  // The game ends, and its lock with it, as when a player closes it or it crashes.
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  char result_ = '?';
};

class PerUserLock : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to add two users and play as each";
    if (Shell("command -v useradd >/dev/null && command -v userdel >/dev/null") != 0)
      GTEST_SKIP() << "no useradd here";
    char pattern[] = "/tmp/kestran-users-XXXXXX";
    base_ = mkdtemp(pattern);
    // The machine's shared temporary folder, as /tmp is: everyone writes, nobody removes
    // what is not theirs.
    temp_ = base_ / "tmp";
    fs::create_directory(temp_);
    chmod(temp_.c_str(), 01777);
    chmod(base_.c_str(), 0755);
    first_ = std::make_unique<TestUser>("a", base_);
    second_ = std::make_unique<TestUser>("b", base_);
    ASSERT_TRUE(first_->Made() && second_->Made()) << "useradd failed";
  }
  void TearDown() override {
    first_.reset();
    second_.reset();
    std::error_code ec;
    if (!base_.empty()) fs::remove_all(base_, ec);
  }
  fs::path base_, temp_;
  std::unique_ptr<TestUser> first_, second_;
};

}  // namespace

TEST_F(PerUserLock, OneAfterTheOtherEachPlays) {
  for (const TestUser* user : {first_.get(), second_.get(), first_.get()}) {
    UserGame game(*user, temp_);
    EXPECT_EQ(game.result(), 'a') << user->name;
  }
  // Each lock lives in a folder of its user alone.
  for (const TestUser* user : {first_.get(), second_.get()}) {
    struct stat st;
    const fs::path folder = temp_ / ("kestran-" + std::to_string(user->uid));
    ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, user->uid);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
}

TEST_F(PerUserLock, SideBySideEachPlaysOnceAndASecondCopyIsRefused) {
  UserGame first(*first_, temp_);
  UserGame second(*second_, temp_);
  EXPECT_EQ(first.result(), 'a');
  EXPECT_EQ(second.result(), 'a');
  EXPECT_EQ(UserGame(*first_, temp_).result(), 'h');
  EXPECT_EQ(UserGame(*second_, temp_).result(), 'h');
  first.End();
  EXPECT_EQ(UserGame(*first_, temp_).result(), 'a');
  EXPECT_EQ(UserGame(*second_, temp_).result(), 'h');
}

TEST_F(PerUserLock, WhatAnotherUserPlantsLeadsNowhere) {
  // The first user takes the name of the second's lock folder: once as a link into a folder
  // of the first's, once as an open folder of the first's; and hands over their own runtime
  // folder, as a su shell does.
  const fs::path trap = base_ / "trap";
  fs::create_directory(trap);
  chmod(trap.c_str(), 0777);
  ASSERT_EQ(chown(trap.c_str(), first_->uid, first_->gid), 0);
  const fs::path runtime = base_ / "runtime-a";
  fs::create_directory(runtime);
  chmod(runtime.c_str(), 0700);
  ASSERT_EQ(chown(runtime.c_str(), first_->uid, first_->gid), 0);
  const fs::path planted = temp_ / ("kestran-" + std::to_string(second_->uid));

  struct Case {
    const char* what;
    bool asLink;
  };
  for (const Case& c : {Case{"a link", true}, Case{"a folder", false}}) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(planted, ec);
    if (c.asLink)
      fs::create_directory_symlink(trap, planted);
    else
      fs::create_directory(planted);
    lchown(planted.c_str(), first_->uid, first_->gid);
    if (!c.asLink) chmod(planted.c_str(), 0777);

    UserGame game(*second_, temp_);
    EXPECT_EQ(game.result(), 'a');
    EXPECT_EQ(UserGame(*second_, temp_).result(), 'h') << "the second copy must find the same lock";
    EXPECT_EQ(UserGame(*second_, temp_, runtime.string()).result(), 'h') << "another user's runtime folder";
    EXPECT_FALSE(fs::exists(trap / "UniqueName"));
    EXPECT_FALSE(fs::exists(planted / "UniqueName"));
    EXPECT_FALSE(fs::exists(runtime / "UniqueName"));
  }
}
