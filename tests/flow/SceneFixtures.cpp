/*
 * Makes the data files a scene test needs and turns what a run shows and plays into values that
 * are easy to compare. The solid-colour and UTF-8 writers prepare their data and pass it to the
 * writers that scramble and store it. RecordFrames hooks the window, so it must be called before
 * the scene runs, while SoundOps reads the event list afterwards.
 */
#include "tests/flow/SceneFixtures.h"

#include <cstdlib>
#include <fstream>

#include "game/resources/Texts.h"
#include "game/formats/ByteScramble.h"
#include "tests/sound/SoundFixtures.h"

namespace fixtures {

void WritePicture(const std::filesystem::path& folder, const std::string& name, const Picture& plain) {
  std::filesystem::create_directories((folder / name).parent_path());
  // Scrambling works in place, so it is done on a copy and the caller's picture stays plain.
  Picture stored = plain;
  UnscramblePicture(stored);  // its own inverse: this scrambles
  platform::SavePng((folder / name).string(), stored);
}

void WritePicture(const std::filesystem::path& folder, const std::string& name, int width, int height, uint32_t rgb,
                  int depth) {
  Picture p;
  p.Create(width, height, depth);
  // FillPicture takes red in the low byte, the reverse of a picture word, so 0xC80000 is passed as
  // 0x0000C8.
  FillPicture(p, ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
  if (depth == 32)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p.At(x, y) |= 0xFF000000u;
  WritePicture(folder, name, p);
}

void WriteScriptBytes(const std::filesystem::path& folder, int story, const std::string& cp932) {
  std::filesystem::create_directories(folder / "text");
  std::string bytes = cp932;
  if (story == 1) bytescramble::Scramble(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
  // Binary mode keeps Windows from expanding newline bytes, which would spoil scrambled text.
  std::ofstream out(folder / "text" / ("story" + std::to_string(story) + ".txt"), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteScript(const std::filesystem::path& folder, int story, const std::string& utf8) {
  WriteScriptBytes(folder, story, Sjis(utf8));
}

void RecordFrames(GameHarness& h, std::vector<Frame>& frames, std::vector<std::pair<int, int>> points) {
  // The hook keeps a reference to frames, which must outlive the last present, but its own copy of
  // points.
  h.vp.window.onPresent = [&frames, points](const Picture& frame) {
    Frame f{platform::ClockMs(), {}};
    for (auto [x, y] : points) f.pixels.push_back(frame.At(x, y) & 0x00FFFFFFu);
    frames.push_back(f);
  };
}

bool IsFull(uint32_t c, uint32_t rgb) {
  // A channel of 200 gives 200 * 254 / 255 = 199, so 198 to 200 pass.
  auto near = [](int got, int want) { return std::abs(got - want * 254 / 255) <= 1; };
  return near(Red(c), Red(rgb)) && near(Green(c), Green(rgb)) && near(Blue(c), Blue(rgb));
}

bool StartSound(GameHarness& h, std::initializer_list<int> slots) {
  Game& game = h.game();
  if (!game.soundBank.Init(game.window)) return false;
  // One file serves all the slots, since the events are told apart by slot number.
  soundtest::WriteFile(h.folder / "music" / "beep.wav", soundtest::SineWave(1, 22050, 0.2));
  for (int slot : slots)
    if (!game.soundBank.LoadWave("music\\beep.wav", slot)) return false;
  return true;
}

std::vector<std::string> SoundOps(const GameHarness& h) {
  std::vector<std::string> ops;
  // Other kinds of event are skipped, and the order of the rest is kept.
  for (const platform::RunEvent& e : h.events) {
    if (const auto* play = std::get_if<platform::SoundPlayed>(&e)) {
      std::string op = "play " + std::to_string(play->slot);
      if (play->loop) op += " loop";
      if (play->primary) op += " primary";
      ops.push_back(op);
    } else if (const auto* stop = std::get_if<platform::SoundStopped>(&e)) {
      ops.push_back("stop " + std::to_string(stop->slot));
    } else if (std::holds_alternative<platform::AllSoundsStopped>(e)) {
      ops.push_back("stopall");
    }
  }
  return ops;
}

bool IsNearBlack(uint32_t c) { return Red(c) <= 2 && Green(c) <= 2 && Blue(c) <= 2; }

}  // namespace fixtures
