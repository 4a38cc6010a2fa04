/*
 * Runs the built kestran-pack tool on a sample in a temporary folder, feeds the tool's output to
 * UnscrambleToTempFile and compares the bytes read back with the sample.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/sound/TempUnscramble.h"
#include "tests/sound/SoundFixtures.h"

// The data tool scrambles the music when the game folder is built; the game must get back
// exactly the bytes that went in.
TEST(ScrambledMusic, WhatThePackToolScramblesUnscramblesToTheOriginal) {
  const std::filesystem::path tool = std::filesystem::path(KESTRAN_BINARY_DIR) / "kestran-pack";
  ASSERT_TRUE(std::filesystem::exists(tool)) << "build kestran-pack first";
  soundtest::TempFolder dir;
  std::vector<uint8_t> original = soundtest::SineOgg({.seconds = 0.2});
  for (int b = 0; b < 256; ++b) original.push_back(static_cast<uint8_t>(b));  // every byte value
  soundtest::WriteFile(dir / "plain", original);
  const std::string command = tool.string() + " bytes scramble " + (dir / "plain").string() + " " +
                              (dir / "scrambled").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto scrambled = soundtest::ReadFile(dir / "scrambled");
  ASSERT_EQ(scrambled.size(), original.size());
  EXPECT_NE(scrambled, original);

  // Counted before the scrambled file is opened, so the counts agree only if UnscrambleToTempFile
  // closes `in` itself; the test closes just the file it gets back.
  const auto openBefore = soundtest::OpenFileCount();
  std::FILE* in = std::fopen((dir / "scrambled").string().c_str(), "rb");
  ASSERT_NE(in, nullptr);
  std::FILE* plain = UnscrambleToTempFile(in, static_cast<long>(scrambled.size()));
  ASSERT_NE(plain, nullptr);
  // One byte more than expected is asked for, so a result that is too long shows as a difference
  // instead of being cut to fit.
  std::vector<uint8_t> back(original.size() + 1);
  back.resize(std::fread(back.data(), 1, back.size(), plain));
  std::fclose(plain);
  EXPECT_EQ(back, original);
  EXPECT_EQ(soundtest::OpenFileCount(), openBefore) << "both the file given and the temporary one are closed";
}
