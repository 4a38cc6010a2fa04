// The launcher: where its window goes, what its commands do, its dialog and window menu
// driven by messages, and whole runs on SDL's dummy video driver in a temporary folder
// with stand-in game programs.
#include <gtest/gtest.h>
#include <SDL.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "launcher/LauncherApp.h"
#include "launcher/LauncherDialog.h"
#include "platform/system/Spawn.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlQueue.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/virtual/VirtualPlatform.h"
#include "platform/ui/MenuBar.h"

namespace fs = std::filesystem;
using platform::Message;
using platform::Rect;

namespace {

// Builds a key press that the logic tests hand straight to Handle, with no queue or clock between.
// No key-up follows it: the dialog and the menu must act on the press alone.
Message Key(int key) { return Message{platform::kMsgKeyDown, static_cast<uint64_t>(key), 0, 0, 0, 0}; }

// A file that is missing or cannot be opened reads as an empty string, not as an error, so a
// comparison with the expected text fails in the ordinary way.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(LauncherLogic, WindowIsCentredOnTheScreen) {
  struct Case {
    int sw, sh;
    platform::WindowPlacement expected;
  };
  // Each corner is half of what the screen leaves over, rounded down: on 1024×768, (1024 - 230) /
  // 2 = 397 and (768 - 370) / 2 = 199.
  const Case cases[] = {
      {1024, 768, {397, 199, 230, 370}},
      {1366, 768, {568, 199, 230, 370}},
      {800, 600, {285, 115, 230, 370}},
      {1025, 769, {397, 199, 230, 370}},  // an odd margin: the extra pixel goes right and down
  };
  for (const Case& c : cases) EXPECT_EQ(launcher::CentredPlacement(c.sw, c.sh), c.expected) << c.sw << "x" << c.sh;
}

TEST(LauncherLogic, WhatEachCommandDoes) {
  using launcher::CommandEffect;
  struct Case {
    int command;
    CommandEffect expected;
  };
  // The string is the program to start, empty for none. The first flag marks commands that close
  // the launcher, which a button does only once its program has started; the second asks for the
  // about box. Unknown commands must give the default effect, which does nothing.
  const Case cases[] = {
      {launcher::kButton640, {"./KESTRAN_640_480", true, false}},
      {launcher::kButton320, {"./KESTRAN_320_240", true, false}},
      {platform::ui::kDialogOk, {"", true, false}},
      {platform::ui::kDialogCancel, {"", true, false}},
      {launcher::kCmdClose, {"", true, false}},
      {launcher::kCmdAbout, {"", false, true}},
      {launcher::kCmdAbout + 5, {"", false, true}},  // low four bits do not matter
      {launcher::kCmdAbout + 15, {"", false, true}},
      {32, {}},
      {0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(launcher::EffectOf(c.command), c.expected) << c.command;
}

TEST(LauncherLogic, BannerIsCentredAndCutToItsArea) {
  const Rect area{15, 10, 215, 260};
  struct Case {
    int w, h;
    Rect source, dest;
  };
  // The area is 200×250. A smaller picture keeps its size and moves in by half the spare room: for
  // 100×51 that is 50 across and 99 down (99.5 rounded down), so it starts at 65, 109. A larger
  // one loses the same amount on both sides: for 300×280 the source starts at 50, 15 and the area
  // is filled.
  const Case cases[] = {
      {200, 250, {0, 0, 200, 250}, {15, 10, 215, 260}},
      {100, 51, {0, 0, 100, 51}, {65, 109, 165, 160}},
      {300, 280, {50, 15, 250, 265}, {15, 10, 215, 260}},
  };
  for (const Case& c : cases) {
    const launcher::ImagePlacement p = launcher::CentreImage(area, c.w, c.h);
    EXPECT_EQ(p.source, c.source) << c.w << "x" << c.h;
    EXPECT_EQ(p.dest, c.dest) << c.w << "x" << c.h;
  }
}

TEST(LauncherLogic, DialogKeysAndClicks) {
  const int tab = 0x09;
  struct Case {
    const char* name;
    std::vector<Message> messages;
    int command;  // of the last message
  };
  // The second button's middle, in the dialog's own pixels.
  const Message down{platform::kMsgMouseDown, 0, 0, 0, 115, 317};
  const Message up{platform::kMsgMouseUp, 0, 0, 0, 115, 317};
  const Message upElsewhere{platform::kMsgMouseUp, 0, 0, 0, 115, 100};
  // No button has the focus at first, which is why Enter alone means OK while Tab and then Enter
  // means the first button. A click counts only if the release is on the button too; otherwise the
  // command is 0.
  const Case cases[] = {
      {"Enter at once is OK", {Key(platform::kKeyReturn)}, platform::ui::kDialogOk},
      {"Escape cancels", {Key(platform::kKeyEscape)}, platform::ui::kDialogCancel},
      {"Tab, Enter: first button", {Key(tab), Key(platform::kKeyReturn)}, launcher::kButton640},
      {"Tab twice, Space: second", {Key(tab), Key(tab), Key(platform::kKeySpace)}, launcher::kButton320},
      {"Down, Down: second", {Key(platform::kKeyDown), Key(platform::kKeyDown), Key(platform::kKeyReturn)},
       launcher::kButton320},
      {"click on the second", {down, up}, launcher::kButton320},
      {"press, slide off, release", {down, upElsewhere}, 0},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that focus or a held button does not carry over. An empty
    // picture will do, since only the handling of messages is tested.
    launcher::LauncherDialog dialog{platform::Picture{}};
    int command = -1;
    // Each message overwrites the command, so what earlier ones returned goes unchecked. The -1
    // before the loop matches no expected value.
    for (const Message& m : c.messages) command = dialog.Handle(m);
    EXPECT_EQ(command, c.command) << c.name;
  }
}

TEST(LauncherLogic, WindowMenuSkipsItsSeparator) {
  platform::ui::MenuBar menu(launcher::LauncherMenu());
  EXPECT_EQ(menu.PopupWithMnemonic(launcher::kMenuMnemonic), 0);
  menu.Open(0, true);
  EXPECT_EQ(menu.Highlighted(), 0);  // 閉じる
  EXPECT_EQ(menu.Handle(Key(platform::kKeyDown)), platform::ui::MenuBar::kStillOpen);
  EXPECT_EQ(menu.Highlighted(), 2);  // over the separator to the about item
  // Down on the last item wraps round to the first.
  EXPECT_EQ(menu.Handle(Key(platform::kKeyDown)), platform::ui::MenuBar::kStillOpen);
  EXPECT_EQ(menu.Highlighted(), 0);
  // Up on the first item wraps to the last, so the Return after it must choose the about item.
  EXPECT_EQ(menu.Handle(Key(platform::kKeyUp)), platform::ui::MenuBar::kStillOpen);
  EXPECT_EQ(menu.Handle(Key(platform::kKeyReturn)), launcher::kCmdAbout);

  // A click on the separator's line chooses nothing; one on the item below it does.
  menu.Open(0, false);
  const Rect popup = menu.PopupRect();
  // 29 pixels below the popup's top is on the separator: the release there must leave the menu
  // open. The about item is reached from the other end, 10 pixels above the bottom.
  const int separatorY = popup.top + 3 + 22 + 4;
  const Message onSeparator{platform::kMsgMouseUp, 0, 0, 0, popup.left + 20, separatorY};
  EXPECT_EQ(menu.Handle(onSeparator), platform::ui::MenuBar::kStillOpen);
  const Message onAbout{platform::kMsgMouseUp, 0, 0, 0, popup.left + 20, popup.bottom - 10};
  EXPECT_EQ(menu.Handle(onAbout), launcher::kCmdAbout);
}

namespace {

// A temporary folder as the current folder, with stand-ins for the two game programs
// that write how many arguments they got into ran-640 / ran-320.
class LauncherRun : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kestran-launcher-XXXXXX";
    folder_ = mkdtemp(pattern);
    // The launcher names banner.png and ./KESTRAN_640_480 relative to the current folder, so
    // moving here keeps the tests away from real files.
    fs::current_path(folder_);
  }
  void TearDown() override {
    // SDL goes first, while its folder still exists. The old current folder is then restored
    // before the temporary one is removed, or the next SetUp would start from a folder that is
    // gone.
    sdl_.reset();
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  void WriteStandIn(const std::string& program, const std::string& record) {
    {
      // The inner block closes the stream, so the script is complete on disk before it is made
      // executable and run.
      std::ofstream script(program);
      script << "#!/bin/sh\necho \"$#\" > " << record << "\n";
    }
    // A newly created file has no execute permission, and without it the program could not be
    // started.
    fs::permissions(program, fs::perms::owner_all);
  }
  void WriteBanner() {
    platform::Picture banner;
    banner.Create(200, 250, 24);
    platform::Fill(banner, 0x00336699);
    ASSERT_TRUE(platform::SavePng("banner.png", banner));
  }
  void StartSdl() {
    // Must be set before the platform is made, as SDL picks its video driver when video starts.
    // The 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl_ = std::make_unique<platform::SdlPlatform>();
    ASSERT_TRUE(sdl_->ok()) << sdl_->error();
    ASSERT_TRUE(sdl_->window.Create("KESTRAN LAUNCER"));
  }
  // Static, like PushClick, so that the lambdas in the case tables can call it without capturing
  // the fixture. SDL must be running already, so StartSdl comes first.
  static void PushKey(SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Takes window coordinates, while LauncherDialog counts from its own corner: the second button's
  // 317 in DialogKeysAndClicks becomes 20 + 317 here.
  static void PushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
  }
  // Runs the launcher on the events pushed so far (a close at the end, so a launcher that
  // ignored them cannot wait for ever), then waits for a started program to finish.
  int RunLauncher() {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    launcher::LauncherApp app(sdl_->window, sdl_->queue,
                              [](const std::string& program) { return platform::StartProgram(program); });
    const int code = app.Run();
    // waitpid returns the id of each child as it ends and -1 when none is left. Without this wait
    // a test could look for ran-640 before the script had written it, or remove the folder under a
    // running script.
    while (waitpid(-1, nullptr, 0) > 0) {
    }
    return code;
  }

  fs::path previous_, folder_;
  // Set by StartSdl and null in tests that use the virtual platform. RunLauncher needs it set.
  std::unique_ptr<platform::SdlPlatform> sdl_;
};

}  // namespace

TEST_F(LauncherRun, MissingBannerShowsOnlyItsMessage) {
  // There is no banner, but the program is there to be started: if the launcher went on
  // regardless, ran-640 could show it.
  WriteStandIn("KESTRAN_640_480", "ran-640");
  const std::string launcherPath = std::string(KESTRAN_PROGRAM_DIR) + "/Launcher";
  ASSERT_TRUE(fs::exists(launcherPath)) << "build the Launcher target first";
  // The variable is set for this one command, the quotes allow for spaces in the path, and stderr
  // lands in the temporary folder, where the message is read back.
  const std::string command = "SDL_VIDEODRIVER=dummy '" + launcherPath + "' 2>stderr.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // A missing banner still ends with code 0; the message is the only sign of it.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile("stderr.txt"), "message: 画像の読み込みに失敗しました。\n");
  EXPECT_FALSE(fs::exists("ran-640"));
}

// The whole launcher on the virtual platform: a scripted user, a recording starter.
TEST_F(LauncherRun, ScriptedChoices) {
  struct Case {
    const char* name;
    std::function<void(platform::VirtualQueue&)> input;
    std::vector<std::string> started;
    std::vector<std::string> dialogs;  // captions of the dialogs shown
  };
  const int tab = 0x09;
  const Case cases[] = {
      {"Tab, Enter", [&](auto& q) { q.KeyDownAt(10, tab), q.KeyDownAt(20, platform::kKeyReturn); },
       {"./KESTRAN_640_480"}, {}},
      {"Tab, Tab, Space", [&](auto& q) { q.KeyDownAt(10, tab), q.KeyDownAt(20, tab), q.KeyDownAt(30, platform::kKeySpace); },
       {"./KESTRAN_320_240"}, {}},
      {"Enter at once", [](auto& q) { q.KeyDownAt(10, platform::kKeyReturn); }, {}, {}},
      {"Escape", [](auto& q) { q.KeyDownAt(10, platform::kKeyEscape); }, {}, {}},
      {"close box", [](auto&) {}, {}, {}},
      {"the menu's close item", [](auto& q) { q.CommandAt(10, launcher::kCmdClose); }, {}, {}},
      // The about box ends with OK, and the launcher stays open for the next choice.
      {"about box, then the first button",
       [&](auto& q) {
         // The keys at 20 and 30 must reach the launcher's own dialog. Had the about box swallowed
         // the Tab, Enter would have meant OK and nothing would have started.
         q.CommandAt(10, launcher::kCmdAbout), q.KeyDownAt(20, tab), q.KeyDownAt(30, platform::kKeyReturn);
       },
       {"./KESTRAN_640_480"}, {"バージョン情報 Launcher"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBanner();
    // A new platform for each case, since it records dialogs, messages and the window's state, and
    // each check expects only its own case's.
    platform::VirtualPlatform vp;
    vp.window.displayMode = platform::DisplayInfo{1024, 768, 32, 60};
    c.input(vp.queue);
    vp.queue.CloseAt(1000);  // ends a launcher that ignored the input
    std::vector<std::string> started;
    launcher::LauncherApp app(vp.window, vp.queue, [&](const std::string& path) {
      started.push_back(path);
      return true;
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(started, c.started);
    std::vector<std::string> dialogs;
    for (const auto& d : vp.window.dialogs) dialogs.push_back(d.caption);
    EXPECT_EQ(dialogs, c.dialogs);
    EXPECT_TRUE(vp.window.shown);
    EXPECT_EQ(vp.window.placement, (platform::WindowPlacement{397, 199, 230, 370}));
    // No message means that the banner was loaded and no start was reported as failed.
    EXPECT_TRUE(vp.messages.texts.empty());
  }
}

TEST_F(LauncherRun, MissingBannerEndsBeforeTheWindowShows) {
  platform::VirtualPlatform vp;
  // This Enter is waiting in case the launcher goes on without its banner; the empty frame list
  // and the zero starts show that it never got that far.
  vp.queue.KeyDownAt(10, platform::kKeyReturn);
  vp.queue.CloseAt(1000);
  int starts = 0;
  launcher::LauncherApp app(vp.window, vp.queue, [&](const std::string&) { return ++starts, true; });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(vp.messages.texts, std::vector<std::string>{"画像の読み込みに失敗しました。"});
  EXPECT_FALSE(vp.window.shown);
  EXPECT_TRUE(vp.window.frameHashes.empty());
  EXPECT_EQ(starts, 0);
}

// The real launcher on SDL's dummy driver: pushed events, real programs started.
TEST_F(LauncherRun, ButtonsStartTheStandInWithNoArguments) {
  struct Case {
    const char* name;
    std::function<void()> input;
    // The record file the case should leave, or null when no program should start.
    const char* ran;
  };
  const Case cases[] = {
      {"Tab, Enter", [] { PushKey(SDLK_TAB), PushKey(SDLK_RETURN); }, "ran-640"},
      {"click on the second button", [] { PushClick(115, 20 + 317); }, "ran-320"},
      {"Enter at once", [] { PushKey(SDLK_RETURN); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBanner();
    WriteStandIn("KESTRAN_640_480", "ran-640");
    WriteStandIn("KESTRAN_320_240", "ran-320");
    StartSdl();
    c.input();
    EXPECT_EQ(RunLauncher(), 0);
    // The dummy screen is 1024×768.
    EXPECT_EQ(sdl_->window.Placement(), (platform::WindowPlacement{397, 199, 230, 370}));
    for (const char* record : {"ran-640", "ran-320"}) {
      // The null check comes first because a std::string must not be built from a null pointer.
      const bool expected = c.ran && std::string(c.ran) == record;
      EXPECT_EQ(fs::exists(record), expected) << record;
      if (expected) {
        EXPECT_EQ(ReadFile(record), "0\n");  // no arguments
      }
      // All cases share one folder, so a record left behind would look like a start in the next
      // case. Removing a file that is not there is no error.
      fs::remove(record);
    }
    // StartSdl builds the new platform before its assignment destroys the old one, so without this
    // reset two would exist at once.
    sdl_.reset();
  }
}

// A program that cannot be started is told, and the launcher stays for another choice.
TEST_F(LauncherRun, AProgramThatCannotStartIsToldAndTheLauncherStays) {
  WriteBanner();
  platform::VirtualPlatform vp;
  vp.window.displayMode = platform::DisplayInfo{1024, 768, 32, 60};
  const int tab = 0x09;
  // The refused start must leave the dialog working: the next Tab lands on the first button, and
  // Enter then asks for the other program.
  vp.queue.KeyDownAt(10, tab), vp.queue.KeyDownAt(20, tab), vp.queue.KeyDownAt(30, platform::kKeySpace);  // 320×240
  vp.queue.KeyDownAt(40, tab), vp.queue.KeyDownAt(50, platform::kKeyReturn);                              // 640×480
  vp.queue.CloseAt(1000);
  std::vector<std::string> tried;
  launcher::LauncherApp app(vp.window, vp.queue, [&](const std::string& path) {
    tried.push_back(path);
    // False tells the launcher that the start failed. Only the 320×240 program is refused, so the
    // second choice succeeds and just one message is expected.
    return path != "./KESTRAN_320_240";
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(tried, (std::vector<std::string>{"./KESTRAN_320_240", "./KESTRAN_640_480"}));
  EXPECT_EQ(vp.messages.texts, std::vector<std::string>{"KESTRAN_320_240を起動できませんでした。"});
}

TEST_F(LauncherRun, AMissingProgramIsToldOnTheRealMachine) {
  WriteBanner();
  StartSdl();
  PushKey(SDLK_TAB);
  PushKey(SDLK_RETURN);
  // Capturing begins before the run and is read after it. The comparison is exact, so any other
  // output on stderr fails the test too.
  testing::internal::CaptureStderr();
  const int code = RunLauncher();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "message: KESTRAN_640_480を起動できませんでした。\n");
  EXPECT_EQ(code, 0) << "closed by its close box, not by the failed start";
}

// The dialog handles everything waiting before it draws itself again.
TEST_F(LauncherRun, EverythingWaitingIsAnsweredInOneFrame) {
  platform::VirtualPlatform vp;
  WriteBanner();
  vp.window.displayMode = platform::DisplayInfo{1024, 768, 32, 60};
  // Posted from a callback at time 10, after the first frame, so that everything arrives in one
  // batch. The moves merge into one as they wait but the 40 Tabs do not, so drawing after each
  // message would give dozens of frames instead of one.
  vp.queue.At(10, [&vp] {
    for (int i = 0; i < 10000; ++i) vp.queue.Post(platform::Message{platform::kMsgMouseMove, 0, 0, 0, i % 230, 100});
    for (int i = 0; i < 40; ++i) vp.queue.Post(platform::Message{platform::kMsgKeyDown, 0x09, 0, 0, 0, 0});  // Tab
  });
  vp.queue.CloseAt(1000);
  launcher::LauncherApp app(vp.window, vp.queue, [](const std::string&) { return true; });
  EXPECT_EQ(app.Run(), 0);
  // The close at 1000 ends the run without a third frame.
  EXPECT_EQ(vp.window.frameHashes.size(), 2u) << "the first frame, then one for all that came at once";
}
