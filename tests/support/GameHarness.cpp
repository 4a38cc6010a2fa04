/*
 * Gives a test its own game folder and puts the process back afterwards. The constructor changes
 * the current directory and installs the run observer, both shared by the whole process, so two
 * harnesses must not be alive at once. The picture writers scramble their images and place them
 * under that folder.
 */
#include "tests/support/GameHarness.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/system/Paths.h"

GameHarness::GameHarness() {
  previousDir_ = std::filesystem::current_path();
  char pattern[] = "/tmp/kestran-test-XXXXXX";
  // mkdtemp writes the unique suffix into the array itself, so the pattern cannot be a string
  // literal.
  folder = mkdtemp(pattern);
  std::filesystem::create_directories(folder / "save");
  std::filesystem::current_path(folder);
  platform::InstallRunObserver(&log_);
}

GameHarness::~GameHarness() {
  // The game goes first, while the observer, the folder and the virtual platform it was built on
  // still exist.
  game_.reset();
  platform::InstallRunObserver(nullptr);
  std::filesystem::current_path(previousDir_);
  std::error_code ec;
  // A test may have made save/ read-only, which would keep its contents from being removed. Errors
  // go to ec, since an exception leaving a destructor ends the program.
  std::filesystem::permissions(folder / "save", std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(folder, ec);
}

Game& GameHarness::MakeGame() {
  game_ = std::make_unique<Game>(vp.services());
  BackBuffer().Create(640, 480, 24);
  FillPicture(BackBuffer(), 0);
  game_->backBuffer = &BackBuffer();
  vp.joystick.Capture();
  return *game_;
}

bool GameHarness::BuiltDataAvailable() {
  return std::filesystem::is_directory(std::filesystem::path(KESTRAN_GAME_DIR) / "pict");
}

bool GameHarness::UseBuiltData() {
  if (!BuiltDataAvailable()) return false;
  for (const char* sub : {"pict", "music", "text"}) {
    std::filesystem::path source = std::filesystem::path(KESTRAN_GAME_DIR) / sub;
    if (!std::filesystem::exists(source)) continue;
    std::error_code linked;
    std::filesystem::create_directory_symlink(source, folder / sub, linked);
    // Windows lets only administrators make links: a copy reads the same.
    if (linked) std::filesystem::copy(source, folder / sub, std::filesystem::copy_options::recursive);
  }
  return true;
}

void GameHarness::WritePicture(const std::string& gamePath, Picture picture) {
  std::filesystem::path path = folder / platform::ToNativePath(gamePath);
  std::filesystem::create_directories(path.parent_path());
  UnscramblePicture(picture);  // the transform is its own inverse
  platform::SavePng(path.string(), picture);
}

void GameHarness::WriteSolidPicture(const std::string& gamePath, int width, int height, uint32_t argb, bool alpha) {
  Picture picture;
  picture.Create(width, height, alpha ? 32 : 24, alpha);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.At(x, y) = alpha ? argb : (argb & 0x00FFFFFFu);
  WritePicture(gamePath, picture);
}
