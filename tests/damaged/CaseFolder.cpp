/*
 * Fills a temporary folder with hard links to the built game data and swaps single files in it for
 * damaged ones. Apply reads a file through its link, changes the bytes in memory and hands them to
 * Write. Write removes the link before it opens the file, because a hard link shares its contents
 * with the built file. The destructor deletes the whole folder.
 */
#include "tests/damaged/CaseFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::kMissing: return "missing";
    case Damage::kHalf: return "half";
    case Damage::kRandom: return "random";
  }
  return "?";
}

fs::path CaseFolder::BuiltFolder() { return KESTRAN_GAME_DIR; }

std::vector<std::string> CaseFolder::DataFiles() {
  std::vector<std::string> files;
  const fs::path root = BuiltFolder();
  if (!fs::is_directory(root / "pict")) return files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    if (it->is_directory() && relative == "save") {
      it.disable_recursion_pending();
      continue;
    }
    // Only data: the programs built beside it are not the game's data.
    if (it->is_regular_file() && relative.find('/') != std::string::npos) files.push_back(relative);
    if (it->is_regular_file() && relative == "banner.png") files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  return files;
}

CaseFolder::CaseFolder() {
  // Beside the built data, so that hard links work.
  std::string pattern = (fs::path(KESTRAN_BINARY_DIR) / "damaged-case-XXXXXX").string();
  // mkdtemp puts the name it chose into the buffer it is given, so pattern must be writable.
  path_ = mkdtemp(pattern.data());
  for (const auto& file : DataFiles()) {
    const fs::path target = path_ / file;
    fs::create_directories(target.parent_path());
    std::error_code ec;
    fs::create_hard_link(BuiltFolder() / file, target, ec);
    if (ec) fs::copy_file(BuiltFolder() / file, target);
  }
  fs::create_directory(path_ / "save");
}

CaseFolder::~CaseFolder() {
  // A destructor must not throw, so a failed removal ends up in ec and is ignored.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<uint8_t> CaseFolder::Read(const std::string& file) const {
  std::ifstream in(path_ / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CaseFolder::Write(const std::string& file, const std::vector<uint8_t>& bytes) {
  const fs::path target = path_ / file;
  fs::create_directories(target.parent_path());
  fs::remove(target);  // break the hard link first
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void CaseFolder::Apply(const std::string& file, Damage damage) {
  std::vector<uint8_t> bytes = Read(file);
  switch (damage) {
    // Returns at once, since Write below would create the file again.
    case Damage::kMissing: fs::remove(path_ / file); return;
    // Rounds down: 7 bytes become 3, and a single byte leaves an empty file.
    case Damage::kHalf: bytes.resize(bytes.size() / 2); break;
    case Damage::kRandom: bytes = RandomBytes(bytes.size(), file); break;
  }
  Write(file, bytes);
}

std::vector<uint8_t> RandomBytes(size_t size, const std::string& seedText) {
  // The text alone sets the seed, and the standard fixes the output of seed_seq and mt19937.
  std::seed_seq seed(seedText.begin(), seedText.end());
  std::mt19937 generator(seed);
  std::vector<uint8_t> bytes(size);
  // Keeps the top 8 of 32 bits: 0xAB123456 gives 0xAB.
  for (auto& b : bytes) b = static_cast<uint8_t>(generator() >> 24);
  return bytes;
}
