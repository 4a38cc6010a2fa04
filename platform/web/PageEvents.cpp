#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "platform/Events.h"

// The page may watch the game: the events the headless runner prints (scenes, messages,
// saved files, the stage's ship and boss, the clear) go to Module.gameEvent as the same JSON
// lines, stamped with the game's clock. Sound calls stay out: a stage makes hundreds a second.
// The page's tests read them; a player never sees them.
namespace {

EM_JS(void, PassToPage, (const char* json), {
  if (Module.gameEvent) Module.gameEvent(UTF8ToString(json));
});

class PageEventLog final : public platform::EventLog {
 public:
  void Emit(const std::string& body) override {
    if (body.find("\"event\":\"sound\"") != std::string::npos) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "{\"t\":%.3f,", static_cast<double>(platform::ClockMs()) / 1000.0);
    PassToPage((stamp + body + "}").c_str());
  }
};

PageEventLog pageLog;
// Installed before the program starts; the log's slot is a plain pointer, set up before any
// code runs.
const bool installed = (platform::InstallEventLog(&pageLog), true);

}  // namespace
