#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/audio/LoopRender.h"

namespace forgeaudio {

// Ogg Vorbis at 44.1 kHz stereo, variable bit rate; serial names the logical stream, so the
// same samples always give the same bytes.
bool EncodeOggVorbis(const StereoBuffer& pcm, float quality, int serial, std::vector<uint8_t>& out);

// Decodes what EncodeOggVorbis made, to check the levels that survive the lossy coding.
bool DecodeOggVorbis(const std::vector<uint8_t>& data, StereoBuffer& pcm);

// 16-bit PCM wave file, mono, 44.1 kHz.
std::vector<uint8_t> MakeWav(const std::vector<float>& mono);

// Writes beside the target and renames, so a failed run never leaves a half-written file.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace forgeaudio
