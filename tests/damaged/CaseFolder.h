#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// How a data file is damaged.
enum class Damage { kMissing, kHalf, kRandom };
const char* DamageName(Damage damage);

// A game folder for one case: every data file of the built game folder hard-linked into a
// fresh temporary folder (copied where linking is not possible), with an empty save/.
// Damaging a file replaces its link, so the built data is never touched.
class CaseFolder {
 public:
  CaseFolder();
  ~CaseFolder();
  CaseFolder(const CaseFolder&) = delete;
  CaseFolder& operator=(const CaseFolder&) = delete;

  // file: a path relative to the game folder, e.g. "pict/title.png".
  void Apply(const std::string& file, Damage damage);
  // Replaces the file by these bytes (creating its folder if needed).
  void Write(const std::string& file, const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Read(const std::string& file) const;

  const std::filesystem::path& path() const { return path_; }

  // The built game folder, and every data file in it (relative, '/'-separated, sorted),
  // save/ excluded. Empty when the data has not been built.
  static std::filesystem::path BuiltFolder();
  static std::vector<std::string> DataFiles();

 private:
  std::filesystem::path path_;
};

// The same bytes for the same file every run: "random" damage is reproducible.
std::vector<uint8_t> RandomBytes(size_t size, const std::string& seedText);
