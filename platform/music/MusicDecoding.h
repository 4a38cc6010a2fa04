#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A whole piece of music as 16-bit interleaved samples, in one block from malloc that starts
// with `headerRoom` bytes left for the caller's header. The caller frees the block.
struct DecodedMusic {
  uint8_t* block = nullptr;
  size_t sampleBytes = 0;
  int channels = 0;
  long rate = 0;
};

enum class DecodeOutcome {
  kRefused,  // not an Ogg Vorbis stream, or one claiming an absurd length: nothing was decoded
  kBroken,   // the stream broke off while decoding
  kDecoded,
};

// Decodes a whole Ogg Vorbis stream held in memory, here and now.
DecodeOutcome DecodeOggVorbis(const uint8_t* stream, size_t size, size_t headerRoom, DecodedMusic& out);

// A decoding begun when the stream was handed over and finished by Finish, which waits for
// it. Where the platform has other cores to spare (the web page's workers), the decoding runs
// there meanwhile; elsewhere it runs inside Finish.
class MusicDecoding {
 public:
  virtual ~MusicDecoding() = default;
  virtual DecodeOutcome Finish(DecodedMusic& out) = 0;
};

std::unique_ptr<MusicDecoding> StartDecodingOggVorbis(std::vector<uint8_t> stream, size_t headerRoom);

}  // namespace platform
