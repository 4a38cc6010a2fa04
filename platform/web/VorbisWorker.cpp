// The decoding module the page's music workers run (MusicWorkers.js, VorbisWorkerGlue.js):
// the desktop's decoder and nothing else.
#include <emscripten.h>

#include <cstdint>

#include "platform/music/MusicDecoding.h"

// Decodes a whole stream; on success `answer` holds the block, its size in bytes, the
// channels and the rate. Returns the outcome's number.
extern "C" EMSCRIPTEN_KEEPALIVE int DecodeForPage(const uint8_t* stream, size_t size, int32_t* answer) {
  platform::DecodedMusic music;
  const platform::DecodeOutcome outcome = platform::DecodeOggVorbis(stream, size, 0, music);
  if (outcome == platform::DecodeOutcome::kDecoded) {
    answer[0] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(music.block));
    answer[1] = static_cast<int32_t>(music.sampleBytes);
    answer[2] = music.channels;
    answer[3] = static_cast<int32_t>(music.rate);
  }
  return static_cast<int>(outcome);
}
