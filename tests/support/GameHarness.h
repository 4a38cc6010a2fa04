#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/Game.h"
#include "platform/system/RunObserver.h"
#include "platform/virtual/VirtualPlatform.h"

// A game on the virtual platform, in a fresh temporary game folder (with an empty save/),
// for scene and shell tests. Construct the harness, optionally copy or make data files in
// `folder`, then call MakeGame(). Everything is undone at destruction.
class GameHarness {
 public:
  GameHarness();
  ~GameHarness();

  // Builds the Game (which reads or creates save/sys) and its 640×480 black back buffer.
  Game& MakeGame();
  Game& game() { return *game_; }

  // Links the real data folder's pict, music and text into this folder (needs the built data).
  bool UseBuiltData();
  static bool BuiltDataAvailable();

  // Writes a picture into this folder as the game's data tool would (scrambled), at a game
  // path like "pict\\title.png"; a solid colour picture when only a size is given.
  void WritePicture(const std::string& gamePath, Picture picture);
  void WriteSolidPicture(const std::string& gamePath, int width, int height, uint32_t argb, bool alpha = false);

  // What the run reported, in order.
  std::vector<platform::RunEvent> events;
  // The events of one kind, in order; whether there was one.
  template <class Event>
  std::vector<Event> Seen() const {
    std::vector<Event> seen;
    for (const auto& e : events)
      if (const auto* one = std::get_if<Event>(&e)) seen.push_back(*one);
    return seen;
  }
  template <class Event>
  bool Saw() const {
    return !Seen<Event>().empty();
  }

  platform::VirtualPlatform vp;
  std::filesystem::path folder;

 private:
  class Log final : public platform::RunObserver {
   public:
    explicit Log(GameHarness& h) : h_(h) {}
    void OnEvent(const platform::RunEvent& event) override { h_.events.push_back(event); }

   private:
    GameHarness& h_;
  } log_{*this};
  std::filesystem::path previousDir_;
  std::unique_ptr<Game> game_;
};
