/*
 * Turns float samples into Ogg Vorbis or wave bytes in memory, reads Vorbis back into samples, and
 * puts finished bytes on disk. Encoding feeds blocks of samples to libvorbis, whose packets libogg
 * gathers into pages that are appended to the output vector. Decoding goes through vorbisfile,
 * with callbacks that let it read a byte vector as if it were a file. No state is kept between
 * calls, so several threads can encode at once, each with its own buffers.
 */
#include "tools/forge/audio/AudioFiles.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/forge/audio/Dsp.h"

namespace forgeaudio {
namespace {

void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Borrows the vector, which must outlive the decoder. The position never passes the vector's size;
// ReadMemory's unsigned subtraction relies on that.
struct MemoryFile {
  const std::vector<uint8_t>* data;
  size_t at;
};

// Keeps fread's contract: a read near the end is cut to what is left, and at the end it returns 0,
// which vorbisfile takes as the end of the data.
size_t ReadMemory(void* dest, size_t size, size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  size_t bytes = std::min(size * count, file->data->size() - file->at);
  std::memcpy(dest, file->data->data() + file->at, bytes);
  file->at += bytes;
  return size ? bytes / size : 0;
}

// A target exactly at the end is allowed, since vorbisfile seeks there and asks for the position
// to learn the length. A target outside the data returns -1 and leaves the position alone.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->at)
                                                                 : static_cast<ogg_int64_t>(file->data->size());
  ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(file->data->size())) return -1;
  file->at = static_cast<size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

}  // namespace

bool EncodeOggVorbis(const StereoBuffer& pcm, float quality, int serial, std::vector<uint8_t>& out) {
  out.clear();
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "kestran-forge");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // The Vorbis format fixes this order: identification, comments, then codebooks. A decoder can't
  // start without all three.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // The headers get pages of their own, so the audio starts on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  // Moves whatever the encoder has ready into the output. One write of samples may complete no
  // block or several, hence the loops, and pageout gives a page only once enough data has
  // gathered, so the output lags behind the input.
  auto drain = [&]() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(page, out);
      }
    }
  };

  constexpr size_t kChunk = 4096;
  for (size_t at = 0; at < pcm.Frames(); at += kChunk) {
    const size_t n = std::min(kChunk, pcm.Frames() - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    std::copy_n(pcm.left.data() + at, n, buffer[0]);
    std::copy_n(pcm.right.data() + at, n, buffer[1]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  // Writing zero frames tells the encoder that the input has ended. Without it the last samples
  // would stay in its buffer and the final page would lack its end-of-stream mark.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  // The block refers to the dsp state and the dsp state to the info, so they are cleared in that
  // order, users first.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return !out.empty();
}

bool DecodeOggVorbis(const std::vector<uint8_t>& data, StereoBuffer& pcm) {
  MemoryFile file{&data, 0};
  // There is no close callback because the bytes belong to the caller; ov_clear frees only the
  // decoder's own memory.
  ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vf;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) < 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels != 2) {
    ov_clear(&vf);
    return false;
  }
  pcm.left.clear();
  pcm.right.clear();
  for (;;) {
    float** channels = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &channels, 4096, &section);
    if (n == 0) break;
    // A negative count means a gap or damaged data. The whole decode is refused, though pcm may
    // already hold the samples before it.
    if (n < 0) {
      ov_clear(&vf);
      return false;
    }
    // The channel pointers lead into the decoder's own memory and hold only until the next read,
    // so the samples are copied now. A read may give fewer than the 4096 frames asked for.
    pcm.left.insert(pcm.left.end(), channels[0], channels[0] + n);
    pcm.right.insert(pcm.right.end(), channels[1], channels[1] + n);
  }
  ov_clear(&vf);
  return true;
}

std::vector<uint8_t> MakeWav(const std::vector<float>& mono) {
  const uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  size_t at = 0;
  auto text = [&](const char (&s)[5]) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(s[i]);
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    out[at++] = static_cast<uint8_t>(v);
    out[at++] = static_cast<uint8_t>(v >> 8);
  };
  text("RIFF");
  // The RIFF size leaves out its own eight bytes: one second of sound is 88200 data bytes, so
  // 88236 goes here and the file is 88244 long.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  for (float s : mono) {
    // Clamping comes first so that a sample over full scale flattens instead of wrapping to the
    // opposite sign. For example, 0.5 becomes 16384 and -1.7 becomes -32767.
    long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
    u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& data) {
  const std::string temp = path + ".part";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // fclose stands first so the file is closed even after a short write. Its result counts too,
  // since buffered bytes may fail to reach the disk only here.
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace forgeaudio
