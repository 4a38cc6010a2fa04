// How long the game takes to load its music (LoadOgg: unscramble, decode in full, build the
// wave image, hand it to the mixer) against the reference decoder doing the decoding alone.
#include "bench/Figures.h"
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "game/formats/ByteScramble.h"
#include "game/sound/SoundBank.h"
#include "platform/sdl/SdlAudio.h"

namespace {

// A stereo piece with a changing chord and a little noise, so the encoder spends bits on it
// the way it would on music.
std::vector<uint8_t> EncodePiece(double seconds, unsigned seed) {
  constexpr long kRate = 44100;
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, 2, kRate, 0.4f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(seed));
  ogg_page page;
  ogg_packet packet, h1, h2, h3;
  auto append = [&] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  vorbis_analysis_headerout(&dsp, &comment, &h1, &h2, &h3);
  ogg_stream_packetin(&stream, &h1);
  ogg_stream_packetin(&stream, &h2);
  ogg_stream_packetin(&stream, &h3);
  while (ogg_stream_flush(&stream, &page)) append();
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) append();
      }
    }
  };
  static const double kRoots[] = {220.0, 246.9, 261.6, 196.0, 174.6, 293.7};
  unsigned noise = seed;
  const long total = static_cast<long>(seconds * kRate);
  for (long done = 0; done < total;) {
    const long n = std::min(1024L, total - done);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (long i = 0; i < n; ++i) {
      const long f = done + i;
      const double root = kRoots[(f / (kRate / 2) + seed) % 6];
      const double t = static_cast<double>(f) / kRate;
      double s = 0;
      for (double ratio : {1.0, 1.25, 1.5, 2.0}) s += 0.12 * std::sin(2 * std::numbers::pi * root * ratio * t);
      noise = noise * 1103515245u + 12345u;
      const double hiss = 0.02 * (static_cast<double>(noise >> 16 & 0x7FFF) / 16384.0 - 1.0);
      buffer[0][i] = static_cast<float>(s + hiss);
      buffer[1][i] = static_cast<float>(0.8 * s - hiss);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    done += n;
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page)) append();
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The time the game's LoadOgg takes for four 60–90 s pieces (stored scrambled, as the game
// stores them), divided by the time `oggdec -Q -o /dev/null` takes to decode the same pieces.
// Negative when the figure could not be measured (no audio driver, no oggdec).
double MeasureMusicLoadVsOggdec() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  char pattern[] = "/tmp/kestran-bench-XXXXXX";
  if (!mkdtemp(pattern)) return -1.0;
  const std::filesystem::path dir = pattern;
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{dir};

  const double lengths[] = {60.0, 70.0, 80.0, 90.0};
  std::vector<std::string> plain, scrambled;
  for (unsigned i = 0; i < 4; ++i) {
    std::vector<uint8_t> ogg = EncodePiece(lengths[i], i + 1);
    plain.push_back((dir / ("piece" + std::to_string(i) + ".ogg")).string());
    Write(plain.back(), ogg);
    bytescramble::Scramble(ogg.data(), ogg.size());
    scrambled.push_back((dir / ("piece" + std::to_string(i) + ".scrambled")).string());
    Write(scrambled.back(), ogg);
  }

  // The game's loading, four pieces into a fresh bank, as the loading scene does it.
  auto load = [&]() -> double {
    const auto mixer = platform::MakeSdlAudioDevice();
    SoundBank bank(mixer.get());
    if (!bank.Init(nullptr)) return -1.0;
    const auto start = std::chrono::steady_clock::now();
    for (int slot = 0; slot < 4; ++slot)
      if (!bank.LoadOgg(scrambled[slot], slot, true)) return -1.0;
    return SecondsSince(start);
  };
  // oggdec writes one output per run, so it runs once for each piece.
  auto oggdec = [&]() -> double {
    const auto start = std::chrono::steady_clock::now();
    for (std::string& path : plain) {
      char* argv[] = {const_cast<char*>("oggdec"), const_cast<char*>("-Q"), const_cast<char*>("-o"),
                      const_cast<char*>("/dev/null"), path.data(), nullptr};
      const pid_t child = fork();
      if (child < 0) return -1.0;
      if (child == 0) {
        execvp("oggdec", argv);
        _exit(127);
      }
      int status = 0;
      if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    }
    return SecondsSince(start);
  };

  // Both sides take turns, and each keeps its median, so a moment of a busy machine does
  // not decide the figure.
  constexpr int kRounds = 5;
  std::vector<double> loads, decodes;
  for (int round = 0; round < kRounds; ++round) {
    loads.push_back(load());
    decodes.push_back(oggdec());
    if (loads.back() < 0 || decodes.back() < 0) return -1.0;
  }
  std::sort(loads.begin(), loads.end());
  std::sort(decodes.begin(), decodes.end());
  const double loadSeconds = loads[kRounds / 2], oggdecSeconds = decodes[kRounds / 2];
  return oggdecSeconds > 0 ? loadSeconds / oggdecSeconds : -1.0;
}

KESTRAN_MEASURED_FIGURE(musicload_vs_oggdec, MeasureMusicLoadVsOggdec, 1.15);
