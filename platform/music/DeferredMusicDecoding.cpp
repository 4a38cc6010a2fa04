#include "platform/music/MusicDecoding.h"

namespace platform {
namespace {

// The desktop decodes on the game's own thread when the music is needed, as it always did.
class DeferredDecoding final : public MusicDecoding {
 public:
  DeferredDecoding(std::vector<uint8_t> stream, size_t headerRoom) : stream_(std::move(stream)), headerRoom_(headerRoom) {}
  DecodeOutcome Finish(DecodedMusic& out) override {
    return DecodeOggVorbis(stream_.data(), stream_.size(), headerRoom_, out);
  }

 private:
  std::vector<uint8_t> stream_;
  size_t headerRoom_;
};

}  // namespace

std::unique_ptr<MusicDecoding> StartDecodingOggVorbis(std::vector<uint8_t> stream, size_t headerRoom) {
  return std::make_unique<DeferredDecoding>(std::move(stream), headerRoom);
}

}  // namespace platform
