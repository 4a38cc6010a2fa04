#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The in-memory wave file a piece of music is decoded into: a 46-byte RIFF/WAVE header
// (an 18-byte PCM format block) followed by interleaved signed 16-bit little-endian samples.
constexpr size_t kWaveHeaderSize = 46;

// The header for `dataBytes` bytes of samples at the given channel count and rate.
std::array<uint8_t, kWaveHeaderSize> BuildWaveHeader(int channels, long rate, uint32_t dataBytes);
