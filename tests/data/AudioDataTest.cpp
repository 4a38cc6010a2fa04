#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/formats/ByteScramble.h"

// Checks the built music and effects in the game folder: what the loading scene will decode
// and what the sound bank will play.
namespace {

const std::string kMusicDir = std::string(KESTRAN_GAME_DIR) + "/music/";
// −1 dBFS in 16-bit samples.
const int kPeakLimit = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20.0));

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool MusicBuilt() {
  for (const char* f : {"op.ogg", "message01.ogg", "stage1.ogg", "boss1.ogg", "effect1.wav", "effect10.wav"})
    if (!std::filesystem::exists(kMusicDir + f)) return false;
  return true;
}

struct Memory {
  const std::vector<uint8_t>* data;
  size_t at;
};

size_t MemRead(void* dest, size_t size, size_t count, void* src) {
  auto* m = static_cast<Memory*>(src);
  size_t bytes = std::min(size * count, m->data->size() - m->at);
  std::memcpy(dest, m->data->data() + m->at, bytes);
  m->at += bytes;
  return size ? bytes / size : 0;
}

int MemSeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                                 : static_cast<ogg_int64_t>(m->data->size());
  if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->data->size())) return -1;
  m->at = static_cast<size_t>(base + offset);
  return 0;
}

long MemTell(void* src) { return static_cast<long>(static_cast<Memory*>(src)->at); }

struct Pcm {
  int channels = 0;
  long rate = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Decodes as the game does: 16-bit signed little-endian through ov_read.
bool Decode(const std::vector<uint8_t>& data, Pcm& pcm) {
  Memory mem{&data, 0};
  OggVorbis_File vf;
  if (ov_open_callbacks(&mem, &vf, nullptr, 0, ov_callbacks{MemRead, MemSeek, nullptr, MemTell}) < 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  pcm.channels = info->channels;
  pcm.rate = info->rate;
  char buffer[8192];
  int section = 0;
  long n;
  while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
    const auto* s = reinterpret_cast<const int16_t*>(buffer);
    pcm.samples.insert(pcm.samples.end(), s, s + n / 2);
  }
  ov_clear(&vf);
  return n == 0;
}

TEST(AudioData, MusicUnscramblesDecodesToLengthAndLoopsWithoutAJump) {
  if (!MusicBuilt()) GTEST_SKIP() << "music not built in " << kMusicDir << " (build the kestran_audio target)";
  struct Piece {
    const char* file;
    double minSeconds, maxSeconds;
  };
  // The stage stops its music at 77 s, so its piece must run longer than that.
  const Piece pieces[] = {{"op.ogg", 40, 70}, {"message01.ogg", 40, 70}, {"stage1.ogg", 80, 120}, {"boss1.ogg", 40, 70}};
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.file);
    std::vector<uint8_t> data = ReadFile(kMusicDir + piece.file);
    ASSERT_GT(data.size(), 4u);
    EXPECT_NE(std::memcmp(data.data(), "OggS", 4), 0) << "stored unscrambled";
    bytescramble::Unscramble(data.data(), data.size());
    Pcm pcm;
    ASSERT_TRUE(Decode(data, pcm));
    ASSERT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.rate, 44100);
    const size_t frames = pcm.samples.size() / 2;
    const double seconds = static_cast<double>(frames) / pcm.rate;
    EXPECT_GE(seconds, piece.minSeconds);
    EXPECT_LE(seconds, piece.maxSeconds);

    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, kPeakLimit);

    // Across the loop point the step from the last frame to the first must look like the steps
    // around it: compare it with the mean step over the last and first 64 frames.
    for (int c = 0; c < 2; ++c) {
      auto at = [&](size_t frame) { return static_cast<int>(pcm.samples[frame * 2 + c]); };
      double meanStep = 0;
      for (size_t i = 0; i < 64; ++i)
        meanStep += std::abs(at(i + 1) - at(i)) + std::abs(at(frames - 1 - i) - at(frames - 2 - i));
      meanStep /= 128;
      const int jump = std::abs(at(0) - at(frames - 1));
      EXPECT_LE(jump, 3 * meanStep + 64) << "channel " << c << ": loop jump " << jump << ", mean step " << meanStep;
    }
  }
}

TEST(AudioData, EffectsAreShortPcmWavesThatStartAndEndInSilence) {
  if (!MusicBuilt()) GTEST_SKIP() << "effects not built in " << kMusicDir << " (build the kestran_audio target)";
  for (int n = 1; n <= 10; ++n) {
    const std::string file = "effect" + std::to_string(n) + ".wav";
    SCOPED_TRACE(file);
    const std::vector<uint8_t> data = ReadFile(kMusicDir + file);
    ASSERT_GE(data.size(), 44u);
    auto u16 = [&](size_t at) { return static_cast<unsigned>(data[at] | data[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    ASSERT_EQ(std::memcmp(data.data(), "RIFF", 4), 0);
    ASSERT_EQ(std::memcmp(data.data() + 8, "WAVE", 4), 0);
    ASSERT_EQ(u32(4), data.size() - 8);
    // Walk the chunks for the format and the samples.
    size_t at = 12, dataAt = 0, dataSize = 0;
    unsigned channels = 0;
    while (at + 8 <= data.size()) {
      const size_t size = u32(at + 4);
      ASSERT_LE(at + 8 + size, data.size());
      if (std::memcmp(data.data() + at, "fmt ", 4) == 0) {
        EXPECT_EQ(u16(at + 8), 1u) << "not PCM";
        channels = u16(at + 10);
        EXPECT_EQ(u32(at + 12), 44100u);
        EXPECT_EQ(u16(at + 22), 16u);
      } else if (std::memcmp(data.data() + at, "data", 4) == 0) {
        dataAt = at + 8;
        dataSize = size;
      }
      at += 8 + size + (size & 1);
    }
    ASSERT_TRUE(channels == 1 || channels == 2);
    ASSERT_GT(dataSize, 0u);
    const size_t count = dataSize / 2;
    auto sample = [&](size_t i) { return static_cast<int16_t>(u16(dataAt + 2 * i)); };
    const double seconds = static_cast<double>(count / channels) / 44100.0;
    // The explosion and the bomb may ring longer than the rest.
    EXPECT_LT(seconds, (n == 1 || n == 10) ? 3.0 : 2.0);
    int peak = 0, edge = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
    // The first and last frame: a sound that is cut off mid-wave clicks when it starts or stops.
    for (size_t i = 0; i < channels; ++i) {
      edge = std::max(edge, std::abs(static_cast<int>(sample(i))));
      edge = std::max(edge, std::abs(static_cast<int>(sample(count - 1 - i))));
    }
    EXPECT_LT(peak, kPeakLimit);
    EXPECT_GT(peak, 1000) << "inaudible";
    EXPECT_LT(edge, 330) << "starts or ends with a click";
  }
}

}  // namespace
