#include "game/formats/ByteScramble.h"

#include <array>

namespace bytescramble {
namespace {

// xor, rotate left by 3, add: each step is a bijection on byte values, so is their chain.
constexpr uint8_t Forward(uint8_t b) {
  uint8_t x = static_cast<uint8_t>(b ^ 0xA7);
  x = static_cast<uint8_t>((x << 3) | (x >> 5));
  return static_cast<uint8_t>(x + 0x3D);
}

constexpr std::array<uint8_t, 256> InverseTable() {
  std::array<uint8_t, 256> inverse{};
  for (int b = 0; b < 256; ++b) inverse[Forward(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
  return inverse;
}

constexpr std::array<uint8_t, 256> kInverse = InverseTable();

}  // namespace

uint8_t ScrambleByte(uint8_t plain) { return Forward(plain); }
uint8_t UnscrambleByte(uint8_t scrambled) { return kInverse[scrambled]; }

void Scramble(uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) data[i] = Forward(data[i]);
}

void Unscramble(uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) data[i] = kInverse[data[i]];
}

}  // namespace bytescramble
