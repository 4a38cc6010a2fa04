/*
 * Makes the sounds the sound tests play, and tracks the files and settings they touch. One sine
 * function feeds both the Ogg Vorbis encoder and the plain wave writer, so both carry the same
 * tone with a length known beforehand. ScopedEnv and TempFolder undo their changes when they go
 * out of scope, and the open-file checks have one form for Windows and one that reads /proc.
 */
#include "tests/sound/SoundFixtures.h"

#include <ogg/ogg.h>
#include <stdlib.h>
#include <unistd.h>
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif
#include <vorbis/vorbisenc.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "game/formats/ByteScramble.h"
#include "game/sound/WaveImage.h"

namespace soundtest {
namespace {

// The first channel sounds at 440 Hz and the second at 880 Hz, so the two differ. At half scale
// the 16-bit peak is about 16384.
double Sine(int channel, long frame, long rate) {
  const double pitch = 440.0 * (channel + 1);
  return 0.5 * std::sin(2.0 * std::numbers::pi * pitch * static_cast<double>(frame) / static_cast<double>(rate));
}

}  // namespace

// A part of a frame is dropped: 0.25 s at 22050 Hz is 5512.5 and gives 5512.
long SineFrames(const OggOptions& o) { return static_cast<long>(o.seconds * static_cast<double>(o.rate)); }

std::vector<uint8_t> SineOgg(const OggOptions& o) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, o.channels, o.rate, 0.1f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);

  ogg_page page;
  auto append = [&](ogg_page& p) {
    // The last page's position field, 8 bytes from offset 6, gives the length of the stream. It is
    // overwritten low byte first with 2^40, so byte 5 of the field becomes 1 and the others 0. The
    // checksum is then redone, or the page would be rejected as damaged before its length counted.
    if (o.claimHugeLength && ogg_page_eos(&p)) {
      const uint64_t huge = uint64_t{1} << 40;  // samples
      for (int i = 0; i < 8; ++i) p.header[6 + i] = static_cast<unsigned char>(huge >> (8 * i));
      ogg_page_checksum_set(&p);
    }
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  // The flush that follows closes the page behind the three headers, because Vorbis sound has to
  // begin on a new page.
  ogg_stream_packetin(&stream, &codeHeader);
  while (ogg_stream_flush(&stream, &page)) append(page);

  // Takes everything the encoder has ready, from blocks to packets to pages. It runs after each
  // feed and once more after the end is marked.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        // Small pages, so that a damaged page sits well inside the stream.
        while (ogg_stream_pageout_fill(&stream, &page, 512)) append(page);
      }
    }
  };
  const long total = SineFrames(o);
  for (long done = 0; done < total;) {
    // Feeds at most 1024 frames at a time; 5512 frames go in as five full portions and one of 392.
    const long n = std::min(1024L, total - done);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (int c = 0; c < o.channels; ++c)
      for (long i = 0; i < n; ++i) buffer[c][i] = static_cast<float>(Sine(c, done + i, o.rate));
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    done += n;
    drain();
  }
  // Writing zero frames marks the end of the sound. The encoder then gives out its remaining
  // blocks and flags the last packet as the end of the stream, which the final page needs.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page)) append(page);

  // The info is cleared last, because the encoder state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<uint8_t> SineWave(int channels, long rate, double seconds) {
  const long frames = static_cast<long>(seconds * static_cast<double>(rate));
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
  const auto header = BuildWaveHeader(channels, rate, dataBytes);
  std::vector<uint8_t> out(header.begin(), header.end());
  for (long f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      const auto s = static_cast<int16_t>(std::lround(Sine(c, f, rate) * 32767.0));
      out.push_back(static_cast<uint8_t>(s));
      // Made unsigned before the shift so that the high byte carries no sign: -2 is FFFE and is
      // written as FE, FF.
      out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
  return out;
}

std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes) {
  bytescramble::Scramble(bytes.data(), bytes.size());
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // when the function returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#if defined(_WIN32)
// Two empty counts compare equal, so comparisons before and after a load hold here, and HeldOpen
// does the checking.
std::optional<int> OpenFileCount() { return std::nullopt; }

bool HeldOpen(const std::filesystem::path& path) {
  // Opening the file with no sharing at all is refused while any other handle to it is open.
  // (No <windows.h> here: its macros would leak into the tests built in the same unit.)
  int fd = -1;
  if (_wsopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW, 0) != 0) return errno == EACCES;
  _close(fd);
  return false;
}
#else
// The count includes the descriptor that the listing itself opens, so it is good for comparing two
// calls, not as an exact figure.
std::optional<int> OpenFileCount() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

bool HeldOpen(const std::filesystem::path& path) {
  std::error_code ec;
  // The links under /proc hold resolved paths, so the path is resolved as well; the weak form also
  // accepts a file that does not exist.
  const auto target = std::filesystem::weakly_canonical(path, ec);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    if (std::filesystem::read_symlink(entry.path(), ec) == target) return true;
  }
  return false;
}
#endif

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  // The old value is copied before setenv, which may invalidate this pointer. had_ tells a
  // variable that was unset from one that was empty.
  const char* old = std::getenv(name);
  had_ = old != nullptr;
  if (had_) old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_) setenv(name_.c_str(), old_.c_str(), 1);
  else unsetenv(name_.c_str());
}

TempFolder::TempFolder() {
  // An array and not a pointer to a literal, since mkdtemp writes the chosen name over the X's.
  char pattern[] = "/tmp/kestran-sound-XXXXXX";
  path = mkdtemp(pattern);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failure instead of throwing it out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace soundtest
