#include <emscripten.h>

#include <string>
#include <type_traits>
#include <variant>

#include "platform/system/Clock.h"
#include "platform/system/RunObserver.h"

// The page may watch the game: scenes, messages, saved files, the stage's ship and boss and
// the clear go to Module.gameEvent as objects like the headless runner's lines
// ({t, event: 'scene', scene: 'Title'}), stamped with the game's clock. Sounds, choices and
// loadouts stay out: the page's tests do not ask for them, and a stage plays hundreds of
// sounds a second. A player never sees any of it.
namespace {

EM_JS(void, PassToPage, (double seconds, const char* kind, const char* field, const char* text, double number), {
  if (!Module.gameEvent) return;
  const event = {t: seconds, event: UTF8ToString(kind)};
  const name = UTF8ToString(field);
  if (name) event[name] = text ? UTF8ToString(text) : number;
  if (UTF8ToString(kind) == 'write') event.bytes = number;
  Module.gameEvent(event);
});

class PageRunObserver final : public platform::RunObserver {
 public:
  void OnEvent(const platform::RunEvent& event) override {
    using namespace platform;
    const double t = static_cast<double>(ClockMs()) / 1000.0;
    std::visit(
        [t](const auto& e) {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, SceneChanged>) PassToPage(t, "scene", "scene", e.scene.c_str(), 0);
          if constexpr (std::is_same_v<E, MessageShown>) PassToPage(t, "message", "text", e.text.c_str(), 0);
          if constexpr (std::is_same_v<E, FileWritten>)
            PassToPage(t, "write", "file", e.file.c_str(), static_cast<double>(e.bytes));
          if constexpr (std::is_same_v<E, ShipDestroyed>) PassToPage(t, "ship", "state", "destroyed", 0);
          if constexpr (std::is_same_v<E, BossEntered>) PassToPage(t, "boss", "state", "entered", 0);
          if constexpr (std::is_same_v<E, BossDestroyed>) PassToPage(t, "boss", "state", "destroyed", 0);
          if constexpr (std::is_same_v<E, StageCleared>)
            PassToPage(t, "cleared", "score", nullptr, static_cast<double>(e.score));
        },
        event);
  }
};

PageRunObserver pageObserver;
// Watching from before the program starts: the observer's slot is a plain pointer, set up
// before any code runs. (kestran_page is linked as objects, so this file is always in.)
const bool watching = (platform::InstallRunObserver(&pageObserver), true);

}  // namespace
