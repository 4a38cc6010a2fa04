#pragma once
#include <array>
#include <cstdint>
#include <string>

// The game's one persistent record, kept in save\sys: 312 bytes, little-endian, no header.
//   0   9 × weapon owned flag (0/1), in the weapon shop's list order
//   9   3 reserved bytes, 12 a reserved 32-bit integer
//   16  6 best-score tables of 48 bytes (five signed 64-bit scores, best first, then 8 reserved bytes)
//   304 points (signed 32-bit), 308 colour depth for exclusive full screen (signed 32-bit)
struct SystemSettings {
  static constexpr size_t kFileSize = 312;
  static constexpr int kStages = 6;
  static constexpr int kScoresPerStage = 5;

  std::array<uint8_t, 9> weaponOwned{1, 1, 0, 1, 1, 0, 1, 1, 0};
  std::array<uint8_t, 3> reservedBytes{};
  int32_t reservedInt = 0;
  std::array<std::array<int64_t, kScoresPerStage>, kStages> bestScores{};
  std::array<std::array<uint8_t, 8>, kStages> bestScoresReserved{};
  int32_t points = 0;
  int32_t colourDepth = 0;

  std::array<uint8_t, kFileSize> ToBytes() const;
  // Fills the fields from the first `size` bytes; the rest keep their values.
  void FromBytes(const uint8_t* bytes, size_t size);

  // Reads save\sys into this record, after first taking the desktop's depth as the colour
  // depth. True only when all 312 bytes were read; a short file leaves what it had in place.
  bool Load(int desktopDepth);
  // Writes the whole record to save\sys. The new bytes go to a temporary file in the same
  // folder that then replaces save\sys, so an interrupted save leaves the old record or
  // the new one, never a torn file.
  bool Save() const;

  static std::string FilePath();  // save/sys below the working directory
};
