#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The whole game (loading, logo, title, story 1, stage 1) played on the virtual platform in
// a child process, in a given game folder, with a player who reacts to the scenes: at the
// title Down, Up, Enter (both cursor sounds and the selection); through the story an Enter
// every second (message skip is on, so this only picks the first choice); in the stage Z held,
// then X with a tap of C: every weapon sound. A forked child keeps a crash or a hang out of
// the test itself.
struct FlowOptions {
  long idleStepMs = 50;  // a coarse virtual machine: fewer frames, the same game
  // How long each scene may run (virtual seconds) before the player quits: long enough for
  // one pass through it, so that a scene that repeats or never ends shows as such.
  double logoLimit = 20, titleLimit = 10, storyLimit = 400, stageLimit = 15;  // stage: 5 s sortie + 10 s play
  int watchdogSeconds = 120;  // real time; a child still running then has hung
};

struct FlowResult {
  bool hung = false;       // killed by the watchdog
  int signal = 0;          // the child died of this signal (a crash)
  int exitCode = -1;       // otherwise its exit code
  bool gameReturned = false;   // Game::Run returned ("exit" event)
  bool quitByPlayer = false;   // ...because a scene ran past its limit and the player quit
  std::vector<std::string> scenes;  // in order, starting with "Loading"
  double stageStartSeconds = -1;    // virtual time the stage scene began
  double endSeconds = 0;            // virtual time of the last event
  std::vector<std::string> messages;  // message box texts (UTF-8), in order
  std::map<int, int> plays;           // sound slot → successful plays
  std::set<std::string> filesOpened;  // game paths ("pict/title.png") opened in the folder
  std::string log;                    // the raw event lines, for failure reports

  bool Clean() const { return !hung && signal == 0 && exitCode == 0 && gameReturned; }
  // "Loading Logo Title Story Stage", and how it ended: "(quit)" or "(ended)".
  std::string Path() const;
};

// Plays the flow in `folder` (which holds pict/, music/, text/, save/). When `watchOpens`,
// also records which data files the game opened.
FlowResult RunFlow(const std::filesystem::path& folder, const FlowOptions& options = {}, bool watchOpens = false);
