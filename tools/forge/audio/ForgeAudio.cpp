/*
 * Renders the game's music and sound effects into OUT_DIR/music and reports how it went. Worker
 * threads claim the pieces one by one; each piece is parsed, rendered, then encoded and decoded
 * again to check its peak before it is written. Results are printed only after all threads have
 * joined, so their lines can't mix. The effects follow on the main thread. A failed piece or
 * effect doesn't stop the others, but makes the exit code 1.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/forge/Forge.h"
#include "tools/forge/audio/AudioFiles.h"
#include "tools/forge/audio/LoopRender.h"
#include "tools/forge/audio/Score.h"
#include "tools/forge/audio/SoundEffects.h"

using namespace forgeaudio;

namespace {

// The four pieces, each made from assets/music/NAME.mml into music/NAME.ogg.
const char* const kPieces[] = {"op", "message01", "stage1", "boss1"};

// Rendered a little under the limit, since lossy coding can raise peaks slightly.
constexpr float kRenderPeakDbfs = -2.0f;
// Compared with the decoded sound, not the rendered one; MakePiece stops retrying once the peak is
// 0.1 dB below this.
constexpr float kLimitPeakDbfs = -1.0f;
constexpr float kQuality = 0.4f;

// The message is the report line on success and the reason on failure.
struct PieceResult {
  bool ok = false;
  std::string message;
};

// Runs on several threads at once, so it returns its errors instead of printing them and writes
// only its own piece's file.
PieceResult MakePiece(const std::string& assetsDir, const std::string& musicDir, int index) {
  const std::string name = kPieces[index];
  const std::string source = assetsDir + "/music/" + name + ".mml";
  std::ifstream in(source, std::ios::binary);
  if (!in) return {false, "cannot read " + source};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Score score;
  std::string error;
  if (!ParseScore(text, score, error)) return {false, source + ": " + error};

  StereoBuffer pcm = RenderLoop(score);
  std::vector<uint8_t> ogg;
  float target = kRenderPeakDbfs;
  float decodedPeak = 0.f;
  // If coding pushed a peak over the limit, lower the level and encode again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    ScaleToPeak(pcm, target);
    StereoBuffer check;
    // The serial depends only on the piece's index, so a rerun gives the same stream number.
    if (!EncodeOggVorbis(pcm, kQuality, 0x4b530000 + index, ogg) || !DecodeOggVorbis(ogg, check))
      return {false, name + ": Ogg Vorbis encoding failed"};
    decodedPeak = PeakDbfs(check);
    if (decodedPeak < kLimitPeakDbfs - 0.1f) break;
    // Lowers the target by the overshoot, aiming 0.3 dB under the limit. With a target of -2.0 and
    // a decoded peak of -0.6, the difference from -1.3 is 0.7, so the next target is -2.7.
    target -= decodedPeak - (kLimitPeakDbfs - 0.3f);
  }
  const std::string out = musicDir + "/" + name + ".ogg";
  if (!WriteFileAtomically(out, ogg)) return {false, "cannot write " + out};
  char line[200];
  std::snprintf(line, sizeof line, "%-14s %6.2f s  %5.1f bpm  peak %5.2f dBFS  %4zu kB", (name + ".ogg").c_str(),
                score.LengthSeconds(), score.tempo, decodedPeak, ogg.size() / 1024);
  return {true, line};
}

}  // namespace

int ForgeAudio(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestran-forge audio ASSETS_DIR OUT_DIR\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const std::string assetsDir = argv[0];
  const std::string musicDir = std::string(argv[1]) + "/music";
  std::error_code ec;
  std::filesystem::create_directories(musicDir, ec);
  if (ec) {
    std::fprintf(stderr, "kestran-forge: cannot create %s: %s\n", musicDir.c_str(), ec.message().c_str());
    return 1;
  }

  // The pieces are independent; render them on as many cores as there are, longest first.
  constexpr int kCount = static_cast<int>(std::size(kPieces));
  // Indices into kPieces, so stage1 goes first and message01 last. Each index must appear once:
  // were a piece added without an entry here, the missing one would be 0, and op would be made
  // twice.
  const int order[kCount] = {2, 0, 3, 1};
  std::vector<PieceResult> results(kCount);
  std::atomic<int> next{0};
  auto worker = [&]() {
    // The atomic counter gives each slot to one worker. The vector already has its full size and
    // each worker writes a different element, so no lock is needed.
    for (int i = next++; i < kCount; i = next++) results[order[i]] = MakePiece(assetsDir, musicDir, order[i]);
  };
  // hardware_concurrency may return 0 when the number of cores is unknown.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  // Counts from 1 because this thread works as well: with eight cores and four pieces, three
  // threads are started.
  for (unsigned t = 1; t < std::min<unsigned>(cores, kCount); ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();

  bool ok = true;
  for (const PieceResult& r : results) {
    std::fprintf(r.ok ? stdout : stderr, "%s%s\n", r.ok ? "" : "kestran-forge: ", r.message.c_str());
    ok = ok && r.ok;
  }
  for (const SoundEffect& effect : MakeSoundEffects()) {
    const std::string out = musicDir + "/" + effect.file;
    if (!WriteFileAtomically(out, MakeWav(effect.samples))) {
      std::fprintf(stderr, "kestran-forge: cannot write %s\n", out.c_str());
      ok = false;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("audio: %s in %.1f s\n", ok ? "done" : "FAILED", seconds);
  return ok ? 0 : 1;
}
