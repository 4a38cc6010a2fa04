#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Sound files made by the tests themselves: Ogg Vorbis sines through libvorbisenc, plain
// wave files, and their scrambled forms.
namespace soundtest {

struct OggOptions {
  int channels = 1;
  long rate = 22050;
  double seconds = 0.5;
  bool claimHugeLength = false;  // the last page claims a length no memory block can hold
};

// A sine (a different pitch per channel) at half of full scale.
std::vector<uint8_t> SineOgg(const OggOptions& options);
// Samples per channel SineOgg encodes (the decoder gives back exactly these).
long SineFrames(const OggOptions& options);
std::vector<uint8_t> SineWave(int channels, long rate, double seconds);
std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes);

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::filesystem::path& path);

// Entries of /proc/self/fd; none under Windows, where Wine's own threads hold descriptors in
// the same table and come and go while a test runs.
std::optional<int> OpenFileCount();
// Whether anything in this process still has `path` open (Windows: a share-mode conflict).
bool HeldOpen(const std::filesystem::path& path);

// Sets an environment variable for the life of this object and restores the old value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();

 private:
  std::string name_;
  bool had_;
  std::string old_;
};

// A fresh temporary folder, removed with its contents.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  std::filesystem::path path;
};

}  // namespace soundtest
