// The one-copy lock belongs to the save folder, whoever plays: two users sharing one game
// folder are one game at a time, each with a folder of their own plays side by side, and what
// one of them plants under the lock's name leads the other's game nowhere.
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
#include <fstream>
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

// One game of one user: a process that takes the lock on `saveFolder` as that user and keeps
// it until ended, as a running game does.
class UserGame {
 public:
  UserGame(const TestUser& user, const fs::path& saveFolder) {
    int fromGame[2];
    if (pipe(fromGame) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fromGame[0]);
      if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) _exit(3);
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test stopped half-way leaves no game behind
      platform::InstanceLock lock;
      const char result = "ahf"[static_cast<int>(lock.Acquire("UniqueName", saveFolder.string()))];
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
    chmod(base_.c_str(), 0755);
    // A game folder both may write in, as a family's shared installation has.
    shared_ = base_ / "shared-save";
    fs::create_directory(shared_);
    chmod(shared_.c_str(), 0777);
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
  fs::path base_, shared_;
  std::unique_ptr<TestUser> first_, second_;
};

}  // namespace

TEST_F(PerUserLock, OnOneSaveFolderOneGameAtATimeWhoeverPlays) {
  UserGame first(*first_, shared_);
  EXPECT_EQ(first.result(), 'a');
  EXPECT_EQ(UserGame(*second_, shared_).result(), 'h') << "another user's game on the same saves";
  EXPECT_EQ(UserGame(*first_, shared_).result(), 'h') << "the same user's second game";
  first.End();
  UserGame second(*second_, shared_);
  EXPECT_EQ(second.result(), 'a') << "the lock the first user left is the second's to take";
  EXPECT_EQ(UserGame(*first_, shared_).result(), 'h');
}

TEST_F(PerUserLock, WithSaveFoldersOfTheirOwnBothPlaySideBySide) {
  UserGame first(*first_, first_->home / "save");
  UserGame second(*second_, second_->home / "save");
  EXPECT_EQ(first.result(), 'a');
  EXPECT_EQ(second.result(), 'a');
  EXPECT_TRUE(fs::is_directory(second_->home / "save")) << "a missing save folder is made";
}

TEST_F(PerUserLock, WhatAnotherUserPlantsLeadsNowhere) {
  // The first user plants, under the lock's name in the shared folder, a link to the second
  // user's records, then a pipe that would hold an opening game forever.
  const fs::path records = second_->home / "records";
  std::ofstream(records) << "the second user's records";
  ASSERT_EQ(chown(records.c_str(), second_->uid, second_->gid), 0);
  const fs::path planted = shared_ / ".UniqueName.lock";
  struct Case {
    const char* what;
    bool asLink;
  };
  for (const Case& c : {Case{"a link", true}, Case{"a pipe", false}}) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove(planted, ec);
    if (c.asLink)
      fs::create_symlink(records, planted);
    else
      ASSERT_EQ(mkfifo(planted.c_str(), 0666), 0);
    // Planted by the other user: a file of the victim's own would prove nothing.
    ASSERT_EQ(lchown(planted.c_str(), first_->uid, first_->gid), 0);
    EXPECT_EQ(UserGame(*second_, shared_).result(), 'f') << "no lock, and the game says so";
  }
  std::ifstream in(records);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the second user's records");
}
