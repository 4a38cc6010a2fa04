/*
 * Sets up one headless run from the options and sees it through to its closing lines. Timed input
 * and the time limit go into the virtual platform's queue before the game starts, and run events
 * pass through a chain of observers that ends at the JSON log. The game then runs on the
 * recorder's services, whether or not a record was asked for. A replay takes none of this path and
 * goes to RunReplay.
 */
#include "tools/sim/Runner.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/replays/GameVersion.h"
#include "platform/system/RunObserver.h"
#include "platform/replay/Recorder.h"
#include "platform/virtual/VirtualPlatform.h"
#include "tools/sim/Autopilot.h"
#include "tools/sim/GameFlow.h"
#include "tools/sim/JsonEvents.h"
#include "tools/sim/ReplayRunner.h"
#include "tools/sim/RunDigests.h"

int RunHeadless(const RunnerOptions& o) {
  if (!o.replayFile.empty()) return RunReplay(o);
  platform::VirtualPlatform vp;
  JsonLines log(vp.clock);
  platform::InstallRunObserver(&log);
  // Clears the observer on every return, early ones included, before log, declared above it, is
  // destroyed.
  struct Uninstall {
    ~Uninstall() { platform::InstallRunObserver(nullptr); }
  } uninstall;

  // Read before the move into the data folder, so a relative path counts from where the runner was
  // started.
  if (!o.inputFile.empty()) {
    std::ifstream in(o.inputFile);
    if (!in) {
      std::fprintf(stderr, "kestran-sim: cannot read %s\n", o.inputFile.c_str());
      return 2;
    }
    std::string line, error;
    // Blank and comment lines are counted too, so n is the line number in the file.
    for (int n = 1; std::getline(in, line); ++n) {
      if (line.empty() || line[0] == '#') continue;
      if (!platform::ScheduleInputLine(vp.queue, line, error)) {
        std::fprintf(stderr, "kestran-sim: %s:%d: %s\n", o.inputFile.c_str(), n, error.c_str());
        return 2;
      }
    }
  }
  if (o.untilSeconds > 0) {
    // Virtual time in milliseconds: 2.5 seconds is queued at 2500.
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
  // The digests already hold the observer that was installed when they were built, the autopilot
  // or else the log, and pass events on to it. Building them before the autopilot block would
  // leave the autopilot out of the chain.
  if (o.logFrames) {
    platform::InstallRunObserver(&digests);
    vp.window.onPresent = [&vp, &log, &digests](const platform::Picture&) {
      // The hash of the frame just presented is already the last in the list, so the first frame
      // is logged with n 0.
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
  // As the game program does: every stage attempt kept in save/replays.
  if (o.keepAttempts) recorder.EnableTakes(GameVersion());
  RunGameFlow(recorder.services(), o.scene, o.stage, [&vp] { vp.clock.Set(500); });  // the one-shot start timer
  recorder.Finish();
  if (!o.lastFrame.empty() && !platform::SavePng(o.lastFrame, vp.window.lastFrame)) {
    std::fprintf(stderr, "kestran-sim: cannot write %s\n", o.lastFrame.c_str());
    return 2;
  }
  // The closing lines come in a fixed order: autopilot summary, digests, then exit as the last
  // line of a run that ended well.
  if (autopilot) autopilot->EmitSummary();
  if (o.logFrames) log.Line(digests.Members());
  log.Line("\"event\":\"exit\",\"code\":0");
  return 0;
}
