/*
 * Plays the game in a forked child, with scripted keys on a virtual clock, and turns what it
 * reports into a FlowResult. The child writes one line per event into a pipe, and PipeLog passes
 * scene changes on to Player, which queues the next keys and the quit. The parent parses the lines
 * until the pipe closes or the watchdog runs out, then reaps the child for its signal or exit
 * code. The separate process keeps a crash or hang of the game out of the test program.
 */
#include "tests/damaged/FlowRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "game/flow/Game.h"
#include "game/resources/Resources.h"
#include "platform/system/RunObserver.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/virtual/VirtualPlatform.h"
#include "tools/sim/JsonEvents.h"

namespace fs = std::filesystem;

namespace {

// ---- the child: the game and its player ----

// Writes each event as "seconds<TAB>body" straight to the pipe (unbuffered, so that the
// lines before a crash are not lost), the body as the headless runner prints it, and lets
// the player react to scene changes.
class PipeLog final : public platform::RunObserver {
 public:
  PipeLog(platform::VirtualClock& clock, int fd) : clock_(clock), fd_(fd) {}
  void OnEvent(const platform::RunEvent& event) override {
    // The line goes out before the player reacts, so whatever the reaction logs comes after its
    // cause.
    Emit(JsonMembers(event));
    if (const auto* changed = std::get_if<platform::SceneChanged>(&event); changed && onScene)
      onScene(changed->scene);
  }
  void Emit(const std::string& body) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f\t", static_cast<double>(clock_.NowMs()) / 1000.0);
    std::string line = time + body + "\n";
    // write may take just part of the line, so the loop goes on from what is done; an error drops
    // the rest.
    for (size_t done = 0; done < line.size();) {
      ssize_t n = write(fd_, line.data() + done, line.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  std::function<void(const std::string&)> onScene;

 private:
  platform::VirtualClock& clock_;
  int fd_;
};

// Gives each newly entered scene its keys and a time limit. Callbacks already queued are not
// withdrawn when the scene changes: they carry the generation they were made in and do nothing
// once generation_ has moved on. Keys queued through Hold have no such check.
class Player {
 public:
  Player(platform::VirtualPlatform& vp, PipeLog& log, const FlowOptions& o) : vp_(vp), log_(log), o_(o) {}

  void OnScene(const std::string& scene) {
    if (scene == scene_) return;  // a scene that starts again keeps the time it was given
    scene_ = scene;
    const int generation = ++generation_;
    const long now = vp_.clock.NowMs();
    auto& q = vp_.queue;
    double limit = 0;
    if (scene == "Logo") {
      // A restarted logo does not renew this limit, so a logo that keeps repeating is still ended
      // by the quit.
      limit = o_.logoLimit;
    } else if (scene == "Title") {
      limit = o_.titleLimit;
      Press(now + 300, platform::kKeyDown);
      Press(now + 600, platform::kKeyUp);
      Press(now + 900, platform::kKeyReturn);
    } else if (scene == "Story") {
      limit = o_.storyLimit;
      EnterEverySecond(now + 1000, generation);
    } else if (scene == "Stage") {
      limit = o_.stageLimit;
      Hold(now + 5500, now + 9000, platform::kKeyZ);
      Hold(now + 9100, now + 11000, platform::kKeyX);
      // C goes down and up while X is still held, so both are down for 100 ms.
      Hold(now + 10800, now + 10900, platform::kKeyC);
    }
    // Loading gets no keys and no limit here; if it never ends, the parent's watchdog stops the
    // run.
    if (limit > 0) {
      q.At(now + static_cast<long>(limit * 1000), [this, generation] {
        if (generation != generation_) return;
        // Logged before the quit is posted: the parent sets quitByPlayer from this line, which
        // tells a quit by the player from a game that ended by itself.
        log_.Emit("\"event\":\"until\"");
        vp_.queue.PostQuit(0);
      });
    }
  }

 private:
  void Press(long ms, int key) { Hold(ms, ms + 50, key); }
  void Hold(long from, long to, int key) {
    vp_.queue.KeyDownAt(from, key);
    vp_.queue.KeyUpAt(to, key);
  }
  // Each step queues the next one a second later, so the presses go on while the story lasts. With
  // ms at 1000, Return is down from 1000 to 1050, then from 2000 to 2050.
  void EnterEverySecond(long ms, int generation) {
    vp_.queue.At(ms, [this, ms, generation] {
      if (generation != generation_) return;
      Press(ms, platform::kKeyReturn);
      EnterEverySecond(ms + 1000, generation);
    });
  }

  platform::VirtualPlatform& vp_;
  PipeLog& log_;
  const FlowOptions& o_;
  std::string scene_;
  int generation_ = 0;
};

// Leaves through _exit, so the forked copy of the test program runs no exit handlers and flushes
// no inherited stdio buffers.
[[noreturn]] void RunChild(const fs::path& folder, const FlowOptions& options, int fd) {
  if (chdir(folder.c_str()) != 0) _exit(3);
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // played in silence, whatever the shell says
  {
    // The real mixer reads the damaged sound files, as in the game.
    const auto mixer = platform::MakeSdlAudioDevice();
    platform::VirtualPlatform vp;
    // Takes a bare pointer: the mixer is declared before vp so that it is destroyed after it.
    vp.audio.PlayThrough(mixer.get());
    vp.queue.idleStepMs = options.idleStepMs;
    PipeLog log(vp.clock, fd);
    Player player(vp, log, options);
    log.onScene = [&player](const std::string& scene) { player.OnScene(scene); };
    // Installed before the game is built and removed after its teardown, so events from both are
    // logged while log still exists.
    platform::InstallRunObserver(&log);
    {
      Game game(vp.services());
      vp.joystick.Capture();
      Picture& backBuffer = BackBuffer();
      backBuffer.Create(640, 480, 24);
      FillPicture(backBuffer, 0);
      vp.clock.Set(500);  // the one-shot start timer
      vp.queue.CommandAt(600, kCmdMessageSkip);
      game.Run(backBuffer);
      log.Emit("\"event\":\"exit\"");
    }  // the game's teardown, as at process exit
    platform::InstallRunObserver(nullptr);
  }
  _exit(0);
}

// ---- the parent: watching, collecting, judging ----

// Records the data files the child opens, through inotify watches on every folder.
class OpenWatch {
 public:
  explicit OpenWatch(const fs::path& root) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) return;
    Add(root, "");
    // An inotify watch covers a folder's own entries, not those of its subfolders, so each one
    // needs its own. The prefix completes the reported name: title.png seen in pict becomes
    // pict/title.png.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
      if (it->is_directory()) Add(it->path(), fs::relative(it->path(), root).generic_string() + "/");
  }
  ~OpenWatch() {
    if (fd_ >= 0) close(fd_);
  }
  void Collect(std::set<std::string>& opened) {
    if (fd_ < 0) return;
    // The records are read in place as inotify_event, hence the alignment.
    alignas(inotify_event) char buffer[65536];
    for (;;) {
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return;
      for (char* p = buffer; p < buffer + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        // An event on the watched folder itself has no name (len is 0), and the opening of a
        // subfolder carries IN_ISDIR; neither is a data file.
        if (e->len > 0 && !(e->mask & IN_ISDIR) && dirs_.count(e->wd)) opened.insert(dirs_[e->wd] + e->name);
        p += sizeof(inotify_event) + e->len;
      }
    }
  }

 private:
  void Add(const fs::path& dir, const std::string& prefix) {
    int wd = inotify_add_watch(fd_, dir.c_str(), IN_OPEN);
    if (wd >= 0) dirs_[wd] = prefix;
  }
  int fd_;
  std::map<int, std::string> dirs_;
};

std::string JsonStringAt(const std::string& body, const std::string& key) {
  size_t at = body.find("\"" + key + "\":\"");
  if (at == std::string::npos) return {};
  std::string out;
  // The 4 skips the two quotes around the key, the colon and the opening quote: for "event" the
  // value starts 9 characters after the match.
  for (size_t i = at + key.size() + 4; i < body.size() && body[i] != '"'; ++i) {
    if (body[i] != '\\' || i + 1 >= body.size()) {
      out += body[i];
      continue;
    }
    char c = body[++i];
    if (c == 'n') out += '\n';
    else if (c == 'r') out += '\r';
    else if (c == 't') out += '\t';
    else if (c == 'u' && i + 4 < body.size()) {
      out += static_cast<char>(std::strtol(body.substr(i + 1, 4).c_str(), nullptr, 16));
      i += 4;
    } else out += c;
  }
  return out;
}

void ParseLine(const std::string& line, FlowResult& r) {
  size_t tab = line.find('\t');
  if (tab == std::string::npos) return;
  const double t = std::atof(line.substr(0, tab).c_str());
  const std::string body = line.substr(tab + 1);
  // Overwritten by each line, so it ends as the time of the last event.
  r.endSeconds = t;
  const std::string event = JsonStringAt(body, "event");
  if (event == "scene") {
    r.scenes.push_back(JsonStringAt(body, "scene"));
    if (r.scenes.back() == "Stage" && r.stageStartSeconds < 0) r.stageStartSeconds = t;
  } else if (event == "message") {
    r.messages.push_back(JsonStringAt(body, "text"));
  } else if (event == "sound" && JsonStringAt(body, "op") == "play") {
    size_t at = body.find("\"slot\":");
    // Skips the 7 characters of the key; atoi then stops at the first non-digit.
    if (at != std::string::npos) ++r.plays[std::atoi(body.c_str() + at + 7)];
  } else if (event == "until") {
    r.quitByPlayer = true;
  } else if (event == "exit") {
    r.gameReturned = true;
  }
}

}  // namespace

std::string FlowResult::Path() const {
  std::string out;
  for (const auto& s : scenes) out += (out.empty() ? "" : " ") + s;
  // The first reason that applies wins: a run the player quit that then crashed in teardown reads
  // as crashed.
  if (hung) return out + " (hung)";
  if (signal) return out + " (crashed, signal " + std::to_string(signal) + ")";
  if (!gameReturned) return out + " (no exit)";
  return out + (quitByPlayer ? " (quit)" : " (ended)");
}

FlowResult RunFlow(const fs::path& folder, const FlowOptions& options, bool watchOpens) {
  FlowResult result;
  std::unique_ptr<OpenWatch> watch;
  // Set up before the fork, so that the child's first opens are seen too.
  if (watchOpens) watch = std::make_unique<OpenWatch>(folder);
  int fds[2];
  if (pipe(fds) != 0) return result;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    close(fds[0]);
    RunChild(folder, options, fds[1]);
  }
  // While the parent held this write end, read would never report the end of the pipe.
  close(fds[1]);

  // Real time, unlike the virtual clock the child plays on.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.watchdogSeconds);
  std::string pending;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.hung = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    // A timeout goes back to the check at the top, which declares the run hung.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[8192];
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the child closed the pipe: it has ended
    pending.append(buffer, static_cast<size_t>(n));
    // A read can stop in mid-line; the remainder waits in pending for its newline.
    for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      result.log += line + "\n";
      ParseLine(line, result);
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The watchdog's own SIGKILL is not recorded as a crash.
  if (!result.hung) {
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    else if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  if (watch) watch->Collect(result.filesOpened);
  return result;
}
