// Both ways of showing frames on a real X server (Xvfb, started here; where OpenGL, if any,
// is a software rasterizer): the screen itself, read from the server's frame-buffer file,
// shows the same pixels either way, at 1x below the menu strip and stretched in full
// screen 2; and left alone the window chooses to write its own pixels there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "game/shell/ShellResources.h"
#include "tests/graphics/CoverTheScreen.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/graphics/PresenterFixtures.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A private Xvfb on a display number it picks itself, keeping its screen in a file.
class XServer {
 public:
  XServer() {
    char folder[] = "/tmp/kestran-xvfb-XXXXXX";
    if (!mkdtemp(folder)) return;
    folder_ = folder;
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      // -noreset: the server stays up between the test's SDL sessions, each its only client.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-fbdir", folder, "-noreset",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it listens (or dies without a word).
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  const std::string& display() const { return display_; }

  // The screen's pixels in `r`, as 0x00RRGGBB rows, read from the server's xwd file.
  std::vector<uint32_t> Read(const SDL_Rect& r) const {
    std::ifstream file(folder_ + "/Xvfb_screen0", std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto field = [&](int i) {
      const auto* b = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
      return static_cast<size_t>(b[0]) << 24 | static_cast<size_t>(b[1]) << 16 | static_cast<size_t>(b[2]) << 8 | b[3];
    };
    std::vector<uint32_t> pixels;
    if (data.size() < 100) return pixels;
    const size_t start = field(0) + field(19) * 12, line = field(12);
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        const size_t at = start + y * line + x * 4;
        if (at + 4 > data.size()) return {};
        uint32_t v;
        std::memcpy(&v, data.data() + at, 4);  // the server's own byte order: this machine's
        pixels.push_back(v & 0xFFFFFF);
      }
    }
    return pixels;
  }

 private:
  pid_t pid_ = -1;
  std::string folder_;
  std::string display_;
};

// What the screen shows of the window once the frame has reached it (the server draws a
// present when it gets to it: the screen is read until the game area holds the frame, or a
// few seconds have gone).
Shown ShowOnScreen(const XServer& x, platform::SdlWindow& window, const Picture& frame) {
  Shown shown;
  EXPECT_TRUE(window.Present(frame));
  int left = 0, top = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window.handle(), &left, &top);
  SDL_GetWindowSize(window.handle(), &width, &height);
  shown.width = width;
  shown.area = window.GameArea();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    SDL_PumpEvents();
    shown.pixels = x.Read(SDL_Rect{left, top, width, height});
    if (!shown.pixels.empty() && CountDifferencesFromFrame(shown, frame) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(window.Present(frame));
  } while (std::chrono::steady_clock::now() < until);
  return shown;
}

}  // namespace

TEST(XServerPresent, BothWaysPutTheSamePixelsOnTheScreen) {
  const XServer x;
  if (x.display().empty()) GTEST_SKIP() << "no X server: Xvfb is not installed or did not start";
  GameHarness harness;
  ScopedVariable display("DISPLAY"), driver("SDL_VIDEODRIVER"), renderer("KESTRAN_RENDERER");
  display.Set(x.display().c_str());
  driver.Set("x11");

  const Picture frame = PatternFrame(640, 480);
  Shown windowed[2], stretched[2];
  const char* requests[2] = {"accelerated", "software"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(requests[i]);
    renderer.Set(requests[i]);
    platform::SdlPlatform sdl;
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    ASSERT_TRUE(sdl.window.Create("KESTRAN"));
    sdl.window.SetMenu(GameMenu());
    sdl.window.Show();
    windowed[i] = ShowOnScreen(x, sdl.window, frame);
    sdl.window.SetForm(platform::WindowForm::kDesktopFullScreen);
    ASSERT_TRUE(CoverTheScreen(sdl.window.handle(), kScreenWidth, kScreenHeight));
    stretched[i] = ShowOnScreen(x, sdl.window, frame);
  }
  for (const Shown* shown : {windowed, stretched}) {
    SCOPED_TRACE(shown == windowed ? "windowed" : "full screen 2");
    EXPECT_EQ(CountDifferencesFromFrame(shown[0], frame), 0u) << "SDL's renderer";
    EXPECT_EQ(CountDifferencesFromFrame(shown[1], frame), 0u) << "the window's own pixels";
    EXPECT_EQ(CountDifferences(shown[0].pixels, shown[1].pixels), 0u) << "the two ways differ";
  }
  EXPECT_EQ(windowed[1].area.y, platform::ui::theme::kMenuStripHeight);
  EXPECT_EQ(windowed[1].pixels[630], platform::ui::theme::kFace) << "the menu strip";
  EXPECT_EQ(stretched[1].area.w, kScreenWidth);
  EXPECT_EQ(stretched[1].area.h, kScreenHeight);

  // Left alone, the window sees that the server's OpenGL (if it has one) is a software
  // rasterizer and writes its own pixels.
  renderer.Set(nullptr);
  platform::SdlPlatform sdl;
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  ASSERT_TRUE(sdl.window.Create("KESTRAN"));
  EXPECT_STREQ(sdl.window.PresenterName(), "surface");
}
