/*
 * Converts the settings record between its fields and a fixed 312-byte image, and moves that image
 * to and from disk. Save runs ToBytes and hands the result to the platform; Load reads the file
 * and passes whatever arrived to FromBytes, which itself begins with ToBytes. Both conversions
 * spell out the same offsets by hand, so a change to one needs the same change in the other.
 */
#include "game/settings/SystemSettings.h"

#include <cstdio>
#include <cstring>

#include "platform/system/SaveFile.h"
#include "platform/system/SaveFolder.h"

namespace {

void PutLe(uint8_t* out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t GetLe(const uint8_t* in, int bytes) {
  uint64_t value = 0;
  // Widened to 64 bits before the shift, since a plain int could not be shifted by the 32 to 56
  // bits that the upper score bytes need.
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[i]) << (8 * i);
  return value;
}

}  // namespace

std::string SystemSettings::FilePath() { return platform::SavePath("sys"); }

std::array<uint8_t, SystemSettings::kFileSize> SystemSettings::ToBytes() const {
  std::array<uint8_t, kFileSize> b{};
  std::memcpy(b.data(), weaponOwned.data(), 9);
  std::memcpy(b.data() + 9, reservedBytes.data(), 3);
  PutLe(b.data() + 12, static_cast<uint32_t>(reservedInt), 4);
  for (int s = 0; s < kStages; ++s) {
    // Stage 2, for example, starts at 16 + 96 = 112, and the last table ends at 304, just where
    // points begins.
    uint8_t* table = b.data() + 16 + 48 * s;
    for (int i = 0; i < kScoresPerStage; ++i) PutLe(table + 8 * i, static_cast<uint64_t>(bestScores[s][i]), 8);
    std::memcpy(table + 40, bestScoresReserved[s].data(), 8);
  }
  PutLe(b.data() + 304, static_cast<uint32_t>(points), 4);
  PutLe(b.data() + 308, static_cast<uint32_t>(colourDepth), 4);
  return b;
}

void SystemSettings::FromBytes(const uint8_t* bytes, size_t size) {
  // Start from the current bytes so a short read replaces only what it covers.
  std::array<uint8_t, kFileSize> b = ToBytes();
  std::memcpy(b.data(), bytes, size < kFileSize ? size : kFileSize);
  std::memcpy(weaponOwned.data(), b.data(), 9);
  std::memcpy(reservedBytes.data(), b.data() + 9, 3);
  // GetLe fills the upper bits with zeros; narrowing to 32 bits brings the sign back, so FF FF FF
  // FF reads as -1.
  reservedInt = static_cast<int32_t>(GetLe(b.data() + 12, 4));
  for (int s = 0; s < kStages; ++s) {
    const uint8_t* table = b.data() + 16 + 48 * s;
    for (int i = 0; i < kScoresPerStage; ++i) bestScores[s][i] = static_cast<int64_t>(GetLe(table + 8 * i, 8));
    std::memcpy(bestScoresReserved[s].data(), table + 40, 8);
  }
  points = static_cast<int32_t>(GetLe(b.data() + 304, 4));
  colourDepth = static_cast<int32_t>(GetLe(b.data() + 308, 4));
}

bool SystemSettings::Load(int desktopDepth) {
  // Set before the file is opened, so a missing file, or one of 308 bytes or fewer, leaves the
  // desktop's depth in force.
  colourDepth = desktopDepth;
  std::FILE* file = std::fopen(FilePath().c_str(), "rb");
  if (!file) return false;
  uint8_t buffer[kFileSize];
  size_t got = std::fread(buffer, 1, kFileSize, file);
  std::fclose(file);
  FromBytes(buffer, got);
  return got == kFileSize;
}

bool SystemSettings::Save() const {
  const auto bytes = ToBytes();
  return platform::SaveFile(FilePath(), bytes);
}
