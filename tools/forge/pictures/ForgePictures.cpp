/*
 * Draws both picture families and writes them as PNG files below an output folder. ForgePictures
 * hands one FolderSink to the two drawing calls, and the sink remembers any failed write until the
 * exit code is chosen.
 */
#include <cstdio>
#include <filesystem>

#include "tools/forge/Forge.h"
#include "tools/forge/pictures/Canvas.h"

namespace {

// Writes every picture unscrambled: pict/ for the ones the game unscrambles, plain/ for
// the ones shipped as they are.
class FolderSink final : public forge::PictureSink {
 public:
  explicit FolderSink(std::filesystem::path out) : out_(std::move(out)) {}
  void Add(const std::string& name, const platform::Picture& picture, bool scrambled) override {
    std::filesystem::path path = out_ / (scrambled ? "pict" : "plain") / name;
    // A name may hold a folder itself, as in icons/, so the parent is created per picture.
    std::filesystem::create_directories(path.parent_path());
    if (!platform::SavePng(path.string(), picture)) {
      std::fprintf(stderr, "kestran-forge: cannot write %s\n", path.c_str());
      // A failed write does not stop the run; the remaining pictures are still tried.
      failed_ = true;
    }
    // Counts failed writes too, so the printed total is of pictures drawn.
    ++count_;
  }
  bool failed() const { return failed_; }
  int count() const { return count_; }

 private:
  std::filesystem::path out_;
  bool failed_ = false;
  int count_ = 0;
};

}  // namespace

int ForgePictures(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestran-forge pictures ASSETS_DIR OUT_DIR\n");
    return 2;
  }
  FolderSink sink(argv[1]);
  forge::ForgeStagePictures(argv[0], sink);
  forge::ForgeScreenPictures(argv[0], sink);
  std::printf("kestran-forge: %d pictures\n", sink.count());
  return sink.failed() ? 1 : 0;
}
