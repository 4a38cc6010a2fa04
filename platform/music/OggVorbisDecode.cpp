#include <vorbis/vorbisfile.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/system/LargeBlocks.h"
#include "platform/music/MusicDecoding.h"

namespace platform {
namespace {

// libvorbisfile reads the stream through these, from memory.
struct MemoryStream {
  const uint8_t* bytes;
  size_t size;
  size_t at;
};

size_t Read(void* into, size_t size, size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  const size_t wanted = size * count;
  const size_t left = stream->size - stream->at;
  const size_t taken = wanted < left ? wanted : left;
  if (taken == 0) return 0;  // an empty stream has no bytes to point at
  std::memcpy(into, stream->bytes + stream->at, taken);
  stream->at += taken;
  return size ? taken / size : 0;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream->at);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(stream->size);
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(stream->size)) return -1;
  stream->at = static_cast<size_t>(to);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

}  // namespace

DecodeOutcome DecodeOggVorbis(const uint8_t* bytes, size_t size, size_t headerRoom, DecodedMusic& out) {
  MemoryStream stream{bytes, size, 0};
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  OggVorbis_File vorbis;
  if (ov_open_callbacks(&stream, &vorbis, nullptr, 0, callbacks) < 0) return DecodeOutcome::kRefused;
  const vorbis_info* info = ov_info(&vorbis, -1);
  if (!info) {
    ov_clear(&vorbis);
    return DecodeOutcome::kRefused;
  }
  const int channels = info->channels;
  const long rate = info->rate;

  // Room for the whole stream as 16-bit samples. A damaged file can claim an absurd length;
  // one that does not fit in a block is refused rather than overflowing the size.
  const double estimated = std::ceil(ov_time_total(&vorbis, -1) * static_cast<double>(channels * rate) * 2.0);
  if (!(estimated >= 0.0 && estimated <= static_cast<double>(INT_MAX) - static_cast<double>(headerRoom))) {
    ov_clear(&vorbis);
    return DecodeOutcome::kRefused;
  }
  const int estimate = static_cast<int>(estimated);
  auto* block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(estimate) + headerRoom));
  if (!block) {
    ov_clear(&vorbis);
    return DecodeOutcome::kRefused;
  }
  // Asked before the first sample lands: once the decoder has written the block through
  // thousands of small pages, the advice changes nothing, and loading music takes a quarter
  // longer.
  PreferBigPages(block, static_cast<size_t>(estimate) + headerRoom);

  // The room passed is what is left of the estimate, so the decoder never writes past the block.
  int decoded = 0;
  int bitstream = 0;
  for (;;) {
    const long got =
        ov_read(&vorbis, reinterpret_cast<char*>(block + headerRoom + decoded), estimate - decoded, 0, 2, 1, &bitstream);
    if (got == 0) break;
    if (got < 0) {
      std::free(block);
      ov_clear(&vorbis);
      return DecodeOutcome::kBroken;
    }
    decoded += static_cast<int>(got);
  }
  ov_clear(&vorbis);
  out = DecodedMusic{block, static_cast<size_t>(decoded), channels, rate};
  return DecodeOutcome::kDecoded;
}

}  // namespace platform
