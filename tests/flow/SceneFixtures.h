#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"

// Small data files for scene tests, written into a harness folder the way the data tool
// stores them (pictures scrambled per pixel, story 1 scrambled per byte).
namespace fixtures {

// Colours as stored in a picture word: 0x00RRGGBB.
constexpr uint32_t kRed = 0xC80000;
constexpr uint32_t kGreen = 0x00C800;
constexpr uint32_t kBlue = 0x0000C8;
constexpr uint32_t kGrey = 0x606060;
constexpr uint32_t kWhite = 0xF0F0F0;
constexpr uint32_t kYellow = 0xC8C800;

// Writes `name` ("pict/x.png", relative to the folder) as a solid width×height picture.
void WritePicture(const std::filesystem::path& folder, const std::string& name, int width, int height,
                  uint32_t rgb, int depth = 24);
// Writes a picture from rows of colours (for pictures with a pattern).
void WritePicture(const std::filesystem::path& folder, const std::string& name, const Picture& plain);

// Writes a script (UTF-8 in the test, CP932 in the file) as text/storyN.txt; story 1 scrambled.
void WriteScript(const std::filesystem::path& folder, int story, const std::string& utf8);
void WriteScriptBytes(const std::filesystem::path& folder, int story, const std::string& cp932);

// One presented frame: its virtual time and the colours at the points a test watches.
struct Frame {
  long ms;
  std::vector<uint32_t> pixels;
};
// Records every presented frame's colours at `points` (x, y pairs).
void RecordFrames(GameHarness& h, std::vector<Frame>& frames, std::vector<std::pair<int, int>> points);

// Starts the game's sound bank and fills the given slots with a short wave, so that the
// scene's sound calls show among the run's events.
bool StartSound(GameHarness& h, std::initializer_list<int> slots);
// The sound events so far, written short: "play 2 loop primary", "stop 100", "stopall".
std::vector<std::string> SoundOps(const GameHarness& h);

// Colour channel helpers on 0x00RRGGBB words.
inline int Red(uint32_t c) { return (c >> 16) & 0xFF; }
inline int Green(uint32_t c) { return (c >> 8) & 0xFF; }
inline int Blue(uint32_t c) { return c & 0xFF; }
// True when c is `rgb` as an opacity-255 draw leaves it over black (254/255 of each channel, ±1).
bool IsFull(uint32_t c, uint32_t rgb);
bool IsNearBlack(uint32_t c);

}  // namespace fixtures
