#include "tests/story/StoryFixture.h"

using namespace fixtures;

StoryFixture::StoryFixture(const std::string& script, int story, bool joystick) {
  WritePicture(h.folder, "pict/message.png", 640, 190, kGrey);
  WritePicture(h.folder, "pict/next.png", 16, 16, kWhite, 32);
  WritePicture(h.folder, "pict/red.png", 640, 480, kRed);
  WritePicture(h.folder, "pict/green.png", 640, 480, kGreen);
  WritePicture(h.folder, "pict/blue.png", 640, 480, kBlue);
  WritePicture(h.folder, "pict/yellow.png", 640, 480, kYellow);
  WritePicture(h.folder, "pict/white.png", 640, 480, kWhite);
  WritePicture(h.folder, "pict/chara_big.png", 400, 400, kYellow, 32);
  WritePicture(h.folder, "pict/chara_small.png", 100, 100, kGreen, 32);
  WritePicture(h.folder, "pict/mini.png", 80, 80, kRed);
  WritePicture(h.folder, "pict/card.png", 100, 50, kYellow);
  WriteScript(h.folder, story, script);
  h.vp.joystick.attached = joystick;  // without it, every pass moves the clock by one step
  game = &h.MakeGame();
  h.vp.queue.idleStepMs = 50;  // one pass per 50 ms of virtual time: 20 frames a fade
  h.vp.queue.QuitAt(600000);   // a scene left waiting for input ends instead of hanging
  game->stage = static_cast<uint8_t>(story);
  RecordFrames(h, frames, {{20, 20}, {320, 240}, {600, 470}, {585, 432}, {40, 350}, {150, 100}});
}

bool StoryFixture::EverShown(int point, uint32_t rgb) const {
  for (const Frame& f : frames)
    if (IsFull(f.pixels[point], rgb)) return true;
  return false;
}
