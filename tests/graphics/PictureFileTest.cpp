/*
 * Checks how pictures travel between PNG files and memory. Small hand-assembled PNGs probe which
 * pixel formats load, while random pictures are saved, loaded and compared word for word.
 * Scrambling is tested in memory and through the kestran-pack program, which must already be built
 * in the binary directory. The file tests share a fixture that makes a directory before a test and
 * deletes it afterwards, so no file carries over to the next.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/graphics/Pictures.h"
#include "platform/system/Paths.h"
#include "platform/system/Random.h"
#include "platform/text/TextEncoding.h"

namespace {

namespace fs = std::filesystem;

// A PNG written byte by byte (stored deflate blocks), for the kinds of file the game's
// own writer never makes: palette, plain grey, 16-bit.
class TinyPng {
 public:
  // `rows` is the uncompressed image data and must already hold a filter byte before each row;
  // nothing here checks its length against the size and format. An empty palette leaves out the
  // PLTE chunk, which otherwise has to come before IDAT.
  static std::vector<uint8_t> Make(int width, int height, int bitDepth, int colourType,
                                   const std::vector<uint8_t>& rows, const std::vector<uint8_t>& palette = {}) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {static_cast<uint8_t>(bitDepth), static_cast<uint8_t>(colourType), 0, 0, 0});
    Chunk(out, "IHDR", header);
    if (!palette.empty()) Chunk(out, "PLTE", palette);
    Chunk(out, "IDAT", Zlib(rows));
    Chunk(out, "IEND", {});
    return out;
  }

 private:
  static void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<uint8_t>(x >> shift));
  }
  // Bitwise CRC-32, low bit first. `0u - (crc & 1)` is all ones when the low bit is set and zero
  // otherwise, so the polynomial is mixed in without a branch. The closing inversion is left to
  // Chunk.
  static uint32_t Crc(const uint8_t* p, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
      crc ^= p[i];
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return crc;
  }
  // The length counts the data alone, while the CRC covers the four type bytes as well, hence the
  // joined `body`.
  static void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
  }
  // Two zlib header bytes, then 0x01 for a final stored block, its length and the inverted length,
  // low byte first, and the Adler-32 sum, high byte first. For {0, 0, 1} the length bytes are 03
  // 00 FC FF; a ends at 2 and b at 4, so the sum is 0x00040002.
  static std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw) {  // one stored block (< 64 KiB)
    std::vector<uint8_t> z = {0x78, 0x01, 0x01};
    const uint16_t n = static_cast<uint16_t>(raw.size());
    z.insert(z.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(~n),
                       static_cast<uint8_t>(~n >> 8)});
    z.insert(z.end(), raw.begin(), raw.end());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
      a = (a + byte) % 65521;
      b = (b + a) % 65521;
    }
    Put32(z, b << 16 | a);
    return z;
  }
};

class PictureFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("kestran_pictures_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // Colours stay within alpha, as premultiplied pixels require: `% (a + 1)` gives 0 to a, so a
  // clear pixel is 0 in all four bytes. Without alpha the top byte is 0, and Same compares that
  // byte too.
  static Picture Sample(int depth, bool alpha) {
    Picture p;
    p.Create(13, 7, depth, alpha);
    for (int i = 0; i < 13 * 7; ++i) {
      uint32_t a = alpha ? static_cast<uint32_t>(platform::Rand() % 256) : 0;
      if (alpha && i % 5 == 0) a = 0;  // fully transparent pixels must survive scrambling too
      uint32_t colour = 0;
      for (int shift = 0; shift < 24; shift += 8)
        colour |= static_cast<uint32_t>(alpha ? platform::Rand() % (a + 1) : platform::Rand() % 256) << shift;
      p.Data()[i] = a << 24 | colour;
    }
    return p;
  }

  // The size checks come first and short-circuit, so the pixel comparison cannot run past the end
  // of a smaller `b`.
  static bool Same(const Picture& a, const Picture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Depth() == b.Depth() &&
           a.HasAlpha() == b.HasAlpha() && std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data());
  }

  fs::path dir_;
};

// Row lengths follow from the format: two 16-bit RGB pixels take 2 * 3 * 2 = 12 bytes plus the
// filter byte. Grey with alpha is accepted and becomes a 32-bit picture, although plain grey is
// refused.
TEST_F(PictureFiles, OnlyEightBitColourPngsLoad) {
  struct Case {
    const char* name;
    int bitDepth, colourType;
    std::vector<uint8_t> row;  // filter byte, then 2 pixels
    bool loads;
    int depth;
  };
  const std::vector<uint8_t> palette = {255, 0, 0, 0, 0, 255};
  for (const Case& c : {Case{"palette", 8, 3, {0, 0, 1}, false, 0}, Case{"grey", 8, 0, {0, 10, 200}, false, 0},
                        Case{"grey16", 16, 0, {0, 0, 10, 0, 200}, false, 0},
                        Case{"rgb16", 16, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 0},
                        Case{"rgb", 8, 2, {0, 10, 20, 30, 40, 50, 60}, true, 24},
                        Case{"greyalpha", 8, 4, {0, 90, 255, 30, 128}, true, 32}}) {
    const std::string path =
        Write(std::string(c.name) + ".png", TinyPng::Make(2, 1, c.bitDepth, c.colourType, c.row, palette));
    Picture p;
    EXPECT_EQ(LoadPicture(path, p), c.loads) << c.name;
    if (c.loads) {
      EXPECT_EQ(p.Depth(), c.depth) << c.name;
      EXPECT_EQ(p.HasAlpha(), c.depth == 32) << c.name;
    }
  }
}

TEST_F(PictureFiles, RgbAndRgbaKeepTheirPixelsAndDepth) {
  for (bool alpha : {false, true}) {
    const Picture original = Sample(alpha ? 32 : 24, alpha);
    const std::string path = (dir_ / "plain.png").string();
    ASSERT_TRUE(platform::SavePng(path, original));
    Picture loaded;
    ASSERT_TRUE(platform::LoadPng(path, loaded));
    EXPECT_TRUE(Same(loaded, original)) << "alpha " << alpha;
  }
}

// The masks themselves are checked with the data tool's tests; here the game's operation.
TEST(UnscramblePicture, TwiceGivesTheOriginalAndAlphaIsNotTouched) {
  for (int depth : {24, 32}) {
    Picture p;
    p.Create(64, 3, depth, depth == 32);
    // The largest value, 191 * 977 = 186607, fits in the low 24 bits, so the 0xAB marker in the
    // top byte stays intact for the check below.
    for (int i = 0; i < 64 * 3; ++i) p.Data()[i] = 0xAB000000u | static_cast<uint32_t>(i * 977);
    const Picture original = p;
    UnscramblePicture(p);
    int changed = 0;
    for (int i = 0; i < 64 * 3; ++i) {
      changed += p.Data()[i] != original.Data()[i];
      EXPECT_EQ(p.Data()[i] >> 24, 0xABu);
    }
    // At least 173 of the 192 pixels must differ; a few may keep their value by chance.
    EXPECT_GT(changed, 64 * 3 * 9 / 10);
    UnscramblePicture(p);
    EXPECT_TRUE(std::equal(p.Data(), p.Data() + 64 * 3, original.Data())) << depth;
  }
}

// The data tool and the game agree: a picture scrambled by kestran-pack comes back through
// LoadPicture as it was drawn, for both depths, under a Japanese file name.
TEST_F(PictureFiles, PackedPicturesLoadBackToTheirSource) {
  const std::string pack = std::string(KESTRAN_BINARY_DIR) + "/kestran-pack";
  ASSERT_TRUE(fs::exists(pack)) << pack;
  for (bool alpha : {false, true}) {
    const Picture original = Sample(alpha ? 32 : 24, alpha);
    const std::string plain = (dir_ / "plain.png").string();
    const std::string packed = (dir_ / "表.png").string();
    ASSERT_TRUE(platform::SavePng(plain, original));
    // Single quotes keep the shell from splitting paths that contain spaces.
    const std::string command = "'" + pack + "' picture scramble '" + plain + "' '" + packed + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // Reads the file without unscrambling. Otherwise a tool that merely copied and a loader that
    // changed nothing would pass together.
    Picture raw;
    ASSERT_TRUE(platform::LoadPng(packed, raw));
    EXPECT_FALSE(Same(raw, original)) << "the file on disk is scrambled";

    // The game names the file in CP932 with backslashes; 表 ends in the byte 0x5C.
    const std::string gamePath = platform::Utf8ToCp932((dir_ / "").string()) + "\x95\x5C.png";
    Picture loaded;
    ASSERT_TRUE(LoadPicture(gamePath, loaded));
    EXPECT_TRUE(Same(loaded, original)) << "alpha " << alpha;
  }
}

TEST(PicturePath, BackslashInsideAShiftJisCharacterIsKept) {
#ifdef _WIN32
  // Windows reads the backslashes itself, and CP932 is its code page for the game.
  EXPECT_EQ(platform::ToNativePath("pict\\\x95\x5C\\title.png"), "pict\\\x95\x5C\\title.png");
#else
  // Only the two backslashes standing alone become slashes. The 0x5C after 0x95 is the second byte
  // of 表, and the result comes back in UTF-8.
  EXPECT_EQ(platform::ToNativePath("pict\\\x95\x5C\\title.png"), "pict/表/title.png");
#endif
}

TEST_F(PictureFiles, PackToolRefusesABadFileAndSaysWhy) {
  const std::string pack = std::string(KESTRAN_BINARY_DIR) + "/kestran-pack";
  const std::string notPng = Write("notes.png", {'h', 'e', 'l', 'l', 'o'});
  // One pixel: a filter byte and index 0 into a palette of one colour. This is a well-formed PNG
  // of an unsupported kind, whereas the other input is no PNG at all.
  const std::string palette = Write("palette.png", TinyPng::Make(1, 1, 8, 3, {0, 0}, {1, 2, 3}));
  for (const std::string& in : {notPng, palette}) {
    const std::string out = (dir_ / "out.png").string();
    // popen captures standard output only, so errors are sent there as well.
    const std::string command = "'" + pack + "' picture scramble '" + in + "' '" + out + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, n);
    // The output has been read to its end by now, so the tool cannot be stuck on a full pipe while
    // pclose waits for it.
    const int status = pclose(pipe);
    EXPECT_NE(status, 0) << in;
    EXPECT_NE(said.find(in), std::string::npos) << said;
    EXPECT_NE(said.find("8-bit RGB or RGBA PNG"), std::string::npos) << said;
    // A refusal must not leave an output file behind. Both inputs use the same output name, so a
    // file left by the first would also show up in the second round.
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
