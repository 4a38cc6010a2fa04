#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/sound/SoundBank.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/virtual/VirtualPlatform.h"
#include "tests/sound/SoundFixtures.h"

namespace {

long FileSize(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<long>(size);
}

// The disk driver writes the mix as it goes, at the pace of a real device. The deadline only
// keeps a driver that stopped writing from hanging the test: a second of sound is due long
// before it, however loaded the machine.
bool WaitForOutput(const std::filesystem::path& path, long bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (FileSize(path) < bytes) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Where the last sample that is not silent ends, in bytes (0 for silence throughout).
long SoundEnd(const std::vector<uint8_t>& pcm) {
  for (long i = static_cast<long>(pcm.size() & ~size_t{1}) - 2; i >= 0; i -= 2)
    if (pcm[i] | pcm[i + 1]) return i + 2;
  return 0;
}

int Peak(const std::vector<uint8_t>& pcm, long from, long to) {
  int peak = 0;
  for (long i = from & ~1L; i + 1 < to && i + 1 < static_cast<long>(pcm.size()); i += 2)
    peak = std::max(peak, std::abs(static_cast<int16_t>(pcm[i] | pcm[i + 1] << 8)));
  return peak;
}

}  // namespace

// SDL's disk driver records what the mixer outputs (44.1 kHz stereo 16-bit, 4 bytes a frame).
// Music in another format is converted by the mixer; music already in the output's format
// plays from the slot's own image.
TEST(RecordedOutput, MusicIsHeardAfterPlayAndSilentAfterStop) {
  const soundtest::OggOptions pieces[] = {{.channels = 1, .rate = 22050, .seconds = 0.25},
                                        {.channels = 2, .rate = 44100, .seconds = 0.25}};
  for (const soundtest::OggOptions& piece : pieces) {
    SCOPED_TRACE(std::to_string(piece.channels) + " channels at " + std::to_string(piece.rate) + " Hz");
    soundtest::TempFolder dir;
    const auto output = dir / "out.raw";
    platform::VirtualPlatform vp;
    soundtest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    soundtest::ScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    soundtest::WriteFile(dir / "m.ogg", soundtest::SineOgg(piece));

    const auto mixer = platform::MakeSdlAudioDevice();
    SoundBank bank(mixer.get());
    ASSERT_TRUE(bank.Init(nullptr));
    ASSERT_TRUE(bank.LoadOgg((dir / "m.ogg").string(), 0, false));
    ASSERT_TRUE(bank.Play(0, true, true));
    const long played = FileSize(output);
    // A second of output: four times the piece, so its loop is heard too.
    ASSERT_TRUE(WaitForOutput(output, played + 176400));
    ASSERT_TRUE(bank.Stop(0, true));
    const long stopped = FileSize(output);
    ASSERT_TRUE(WaitForOutput(output, stopped + 65536));
    bank.Shutdown();

    // Everything below is counted in bytes of output, not in time: the sizes were read
    // after Play and after Stop returned, so however late the test ran, the music was
    // playing from `played` (give or take the lag) and had stopped by `stopped`.
    const auto pcm = soundtest::ReadFile(output);
    // What the file shows lags the mixer by a buffered write and a buffer in flight.
    constexpr long kLag = 32768;
    constexpr long kPieceBytes = 176400 / 4;  // a quarter of a second
    const long end = SoundEnd(pcm);
    EXPECT_LE(end, stopped + kLag) << "silent once stopped";
    EXPECT_GE(end - played, 176400 - kLag) << "still sounding long after its own length: it loops";
    // Loud in every quarter second from the start until the stop: the loop joins up.
    for (long from = played + kLag; from + kPieceBytes <= end - kLag; from += kPieceBytes)
      EXPECT_GT(Peak(pcm, from, from + kPieceBytes), 12000) << "quiet at byte " << from;
    EXPECT_TRUE(vp.messages.texts.empty());
  }
}
