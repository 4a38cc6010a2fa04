#include "tools/sim/Runner.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/flow/Game.h"
#include "game/shop/WeaponLoadout.h"
#include "platform/system/RunObserver.h"
#include "platform/replay/Recorder.h"
#include "platform/virtual/VirtualPlatform.h"
#include "tools/sim/Autopilot.h"
#include "tools/sim/JsonEvents.h"
#include "tools/sim/ReplayRunner.h"
#include "tools/sim/RunDigests.h"

namespace {

int SceneByName(const std::string& name) {
  for (int id = kSceneLogo; id <= kSceneReserved; ++id)
    if (name == SceneName(id)) return id;
  return -1;
}

// The shop has no scene number: nothing in the game's flow reaches it, so the runner calls
// it directly, after the loading scene, and reports the loadout the player left with.
void RunWeaponShop(Game& game, Picture& backBuffer) {
  game.backBuffer = &backBuffer;
  game.LoadingScene();
  platform::Report(platform::SceneChanged{"WeaponShop"});
  WeaponLoadout loadout;
  if (game.WeaponShop(loadout))
    platform::Report(platform::LoadoutChosen{loadout.weaponZ, loadout.weaponX, loadout.weaponC});
}

}  // namespace

bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      if (SceneByName(o.scene) < 0 && o.scene != "WeaponShop") {
        error = "unknown scene '" + o.scene + "' (Logo, Title, Prologue, Story, Stage, Reserved, WeaponShop)";
        return false;
      }
    } else if (a == "--stage") {
      if (!value(v)) return false;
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
    } else if (a == "--log-frames") {
      o.logFrames = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--autopilot=boss-cycle") {
      o.autopilot = true;
      o.bossCycle = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

int RunHeadless(const RunnerOptions& o) {
  if (!o.replayFile.empty()) return RunReplay(o);
  platform::VirtualPlatform vp;
  JsonLines log(vp.clock);
  platform::InstallRunObserver(&log);
  struct Uninstall {
    ~Uninstall() { platform::InstallRunObserver(nullptr); }
  } uninstall;

  if (!o.inputFile.empty()) {
    std::ifstream in(o.inputFile);
    if (!in) {
      std::fprintf(stderr, "kestran-sim: cannot read %s\n", o.inputFile.c_str());
      return 2;
    }
    std::string line, error;
    for (int n = 1; std::getline(in, line); ++n) {
      if (line.empty() || line[0] == '#') continue;
      if (!platform::ScheduleInputLine(vp.queue, line, error)) {
        std::fprintf(stderr, "kestran-sim: %s:%d: %s\n", o.inputFile.c_str(), n, error.c_str());
        return 2;
      }
    }
  }
  if (o.untilSeconds > 0) {
    vp.queue.At(static_cast<long>(o.untilSeconds * 1000.0), [&vp, &log] {
      log.Line("\"event\":\"until\"");
      vp.queue.PostQuit(0);
    });
  }
  if (!o.framesDir.empty()) vp.window.frameDir = o.framesDir;
  std::unique_ptr<Autopilot> autopilot;
  if (o.autopilot) {
    autopilot = std::make_unique<Autopilot>(vp, &log,
                                            o.bossCycle ? AutopilotFlight::BossPlan::kWholeCycle
                                                        : AutopilotFlight::BossPlan::kKillAtOnce);
    autopilot->onSummary = [&log](const std::string& members) { log.Line(members); };
    platform::InstallRunObserver(autopilot.get());
    autopilot->Start();
  }
  // With every frame logged, the run's fingerprints close the log.
  RunDigests digests([&vp] { return vp.window.frameHashes.size(); }, platform::InstalledRunObserver());
  if (o.logFrames) {
    platform::InstallRunObserver(&digests);
    vp.window.onPresent = [&vp, &log, &digests](const platform::Picture&) {
      const uint64_t hash = vp.window.frameHashes.back();
      digests.AddFrame(hash);
      char body[96];
      std::snprintf(body, sizeof body, "\"event\":\"frame\",\"n\":%zu,\"hash\":\"%016llx\"",
                    vp.window.frameHashes.size() - 1, static_cast<unsigned long long>(hash));
      log.Line(body);
    };
  }
  if (chdir(o.dataDir.c_str()) != 0) {
    std::fprintf(stderr, "kestran-sim: cannot enter %s\n", o.dataDir.c_str());
    return 2;
  }

  platform::replay::Recorder recorder(vp.services(), &vp.messages);
  if (!o.recordFile.empty() && !StartRunnerRecording(recorder, o)) return 2;
  RunGameFlow(recorder.services(), o.scene, o.stage, [&vp] { vp.clock.Set(500); });  // the one-shot start timer
  recorder.Finish();
  if (!o.lastFrame.empty() && !platform::SavePng(o.lastFrame, vp.window.lastFrame)) {
    std::fprintf(stderr, "kestran-sim: cannot write %s\n", o.lastFrame.c_str());
    return 2;
  }
  if (autopilot) autopilot->EmitSummary();
  if (o.logFrames) log.Line(digests.Members());
  log.Line("\"event\":\"exit\",\"code\":0");
  return 0;
}

void RunGameFlow(platform::Services services, const std::string& scene, int stage,
                 const std::function<void()>& starting) {
  Game game(services);
  if (!scene.empty() && scene != "WeaponShop") game.startScene = SceneByName(scene);
  game.startStage = static_cast<uint8_t>(stage);
  services.joystick->Capture();
  Picture& backBuffer = BackBuffer();
  backBuffer.Create(640, 480, 24);
  FillPicture(backBuffer, 0);
  if (starting) starting();
  if (scene == "WeaponShop") {
    RunWeaponShop(game, backBuffer);
  } else {
    game.Run(backBuffer);
  }
}
