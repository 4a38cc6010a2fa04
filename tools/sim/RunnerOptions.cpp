/*
 * Turns the command line into a RunnerOptions, reading from left to right, so a repeated option
 * replaces the earlier value. Parsing stops at the first bad argument, leaving the options before
 * it already set. SceneByName checks scene names here and also gives the game flow its starting
 * scene.
 */
#include "tools/sim/RunnerOptions.h"

#include <cstdlib>
#include <filesystem>

#include "game/flow/Game.h"

int SceneByName(const std::string& name) {
  // Both ends of the range count, and the name must match exactly, capitals included.
  for (int id = kSceneLogo; id <= kSceneReserved; ++id)
    if (name == SceneName(id)) return id;
  return -1;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it as an option: in "--input --until", the input file is "--until".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--data") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
      // WeaponShop has no number, so it has to be let through by name.
      if (SceneByName(o.scene) < 0 && o.scene != "WeaponShop") {
        error = "unknown scene '" + o.scene + "' (Logo, Title, Prologue, Story, Stage, Reserved, WeaponShop)";
        return false;
      }
    } else if (a == "--stage") {
      if (!value(v)) return false;
      // Text without a leading number gives 0 and fails the range check.
      o.stage = std::atoi(v.c_str());
      if (o.stage < 1 || o.stage > 6) {
        error = "--stage takes 1 to 6";
        return false;
      }
    } else if (a == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (a == "--until") {
      if (!value(v)) return false;
      o.untilSeconds = std::atof(v.c_str());
    } else if (a == "--frames") {
      if (!value(o.framesDir)) return false;
    } else if (a == "--last-frame") {
      if (!value(o.lastFrame)) return false;
      o.lastFrame = AbsolutePath(o.lastFrame);  // the runner moves into the data folder
    } else if (a == "--record") {
      if (!value(o.recordFile)) return false;
      o.recordFile = AbsolutePath(o.recordFile);  // the runner moves into the data folder
    } else if (a == "--replay") {
      if (!value(o.replayFile)) return false;
    } else if (a == "--verify") {
      // Shares replayFile with --replay, so RunHeadless takes the replay path for both; the flag
      // adds the stage attempt check and the printed figures.
      if (!value(o.replayFile)) return false;
      o.verify = true;
    } else if (a == "--keep-attempts") {
      o.keepAttempts = true;
    } else if (a == "--log-frames") {
      o.logFrames = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--autopilot=boss-cycle") {
      // Sets autopilot as well, because bossCycle is looked at only when an autopilot is made.
      o.autopilot = true;
      o.bossCycle = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}
