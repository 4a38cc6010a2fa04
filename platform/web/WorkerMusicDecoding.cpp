#include <emscripten.h>

#include "platform/music/MusicDecoding.h"

namespace {

// The page's worker pool (MusicWorkers.js) decodes with the same decoder as the desktop,
// compiled into a module of its own (VorbisWorker.cpp). The samples are moved into a block of
// this module's memory as soon as they arrive, while the game is still waiting: writing tens
// of megabytes into fresh memory is not free, and costs the loading scene nothing then.
EM_JS(int, StartInWorkers, (const uint8_t* stream, size_t size, size_t headerRoom), {
  const copy = Module.musicWorkers.streamBuffer(size);
  copy.set(HEAPU8.subarray(stream, stream + size));
  return Module.musicWorkers.start(copy, function (samples) {
    const block = _malloc(headerRoom + samples.length);
    if (block) HEAPU8.set(samples, block + headerRoom);
    return block;
  });
});

// Waits for the answer: the outcome's number, and when decoded the block, its samples' size in
// bytes, the channels and the rate.
EM_ASYNC_JS(int, FinishInWorkers, (int job, int32_t* out), {
  const answer = await Module.musicWorkers.finish(job);
  if (answer.outcome != 2) return answer.outcome;
  HEAP32[out >> 2] = answer.block;
  HEAP32[(out >> 2) + 1] = answer.bytes;
  HEAP32[(out >> 2) + 2] = answer.channels;
  HEAP32[(out >> 2) + 3] = answer.rate;
  return 2;
});

// What the workers answer when they cannot take a job (none could start, or the one holding
// it failed or went silent): the game decodes it itself.
constexpr int kHandedBack = 3;

// A job no longer wanted: its block, if one was made, is freed when the job ends.
EM_JS(void, DropInWorkers, (int job), { Module.musicWorkers.drop(job, _free); });

static_assert(static_cast<int>(platform::DecodeOutcome::kRefused) == 0 &&
              static_cast<int>(platform::DecodeOutcome::kBroken) == 1 &&
              static_cast<int>(platform::DecodeOutcome::kDecoded) == 2);

// The decoding runs in a worker from the moment the stream is handed over, on another core,
// while the game goes on (the window's start timer, the loading scene's first frame). The
// stream is kept until then, for a job the workers hand back.
class WorkerDecoding final : public platform::MusicDecoding {
 public:
  WorkerDecoding(std::vector<uint8_t> stream, size_t headerRoom)
      : stream_(std::move(stream)), headerRoom_(headerRoom),
        job_(StartInWorkers(stream_.data(), stream_.size(), headerRoom)) {}
  ~WorkerDecoding() override {
    if (job_) DropInWorkers(job_);
  }
  platform::DecodeOutcome Finish(platform::DecodedMusic& out) override {
    int32_t answer[4] = {};
    const int outcome = FinishInWorkers(job_, answer);
    job_ = 0;
    if (outcome == kHandedBack) return platform::DecodeOggVorbis(stream_.data(), stream_.size(), headerRoom_, out);
    if (outcome != static_cast<int>(platform::DecodeOutcome::kDecoded)) return static_cast<platform::DecodeOutcome>(outcome);
    out = platform::DecodedMusic{reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(answer[0])),
                                 static_cast<size_t>(answer[1]), answer[2], answer[3]};
    return platform::DecodeOutcome::kDecoded;
  }

 private:
  std::vector<uint8_t> stream_;
  size_t headerRoom_;
  int job_;
};

}  // namespace

namespace platform {

std::unique_ptr<MusicDecoding> StartDecodingOggVorbis(std::vector<uint8_t> stream, size_t headerRoom) {
  return std::make_unique<WorkerDecoding>(std::move(stream), headerRoom);
}

}  // namespace platform
