#include "game/flow/Fade.h"
#include "game/flow/Game.h"
#include "game/flow/TitleMenuInput.h"
#include "platform/system/Clock.h"

namespace {

constexpr int kMenuItems = 4;
enum MenuItem : int8_t { kItemStart = 0, kItemLoad = 1, kItemOption = 2, kItemExit = 3 };

constexpr int kSlotOpeningMusic = 1;
constexpr int kSlotCursorMove = 102;
constexpr int kSlotSelect = 103;

struct Highlight {
  const char* path;
  int x;
  int y;
};
constexpr Highlight kHighlights[kMenuItems] = {
    {"pict\\start.png", 254, 257},
    {"pict\\load.png", 267, 302},
    {"pict\\option.png", 242, 346},
    {"pict\\exit.png", 274, 391},
};

struct TitlePictures {
  Picture background;
  Picture highlights[kMenuItems];

  void Load() {
    LoadPicture("pict\\title.png", background);
    for (int i = 0; i < kMenuItems; ++i) LoadPicture(kHighlights[i].path, highlights[i]);
  }
  void Destroy() {
    background.Destroy();
    for (Picture& p : highlights) p.Destroy();
  }
};

int8_t MoveCursor(int8_t cursor, MenuMove move) {
  if (move == MenuMove::kNext) return static_cast<int8_t>((cursor + 1) % kMenuItems);
  int8_t up = static_cast<int8_t>(cursor - 1);
  return up < 0 ? static_cast<int8_t>(up + kMenuItems) : up;
}

}  // namespace

// The title menu: start, load, option, exit, over the title picture with the opening music.
// Missing pictures are simply not drawn; the menu still works.
bool Game::TitleScene() {
  Picture& screen = *backBuffer;
  TitlePictures pictures;
  int8_t cursor = kItemStart;
  bool running = true;
  bool stickLatched = false;

  pictures.Load();
  soundBank.Play(kSlotOpeningMusic, true, true);

  // The menu, until an item is chosen.
  while (running) {
    platform::Message message;
    if (!PumpMessages(message)) {
      soundBank.StopAll();
      pictures.Destroy();
      return false;
    }

    const MenuMove move = ReadMenuMove(message, services.joystick, stickLatched);
    if (move != MenuMove::kNone) {
      cursor = MoveCursor(cursor, move);
      soundBank.Play(kSlotCursorMove, false, false);
    }

    if (IsSelectPress(message, services.joystick)) {
      switch (cursor) {
        case kItemStart:
          scene = kSceneStory;
          running = false;  // this pass still draws and presents its frame
          soundBank.Play(kSlotSelect, false, false);
          break;
        case kItemExit:
          services.queue->PostQuit(0);
          soundBank.Play(kSlotSelect, false, false);
          platform::ProcessClock().SleepMs(1000);  // no pumping: the last frame stays while the sound plays
          pictures.Destroy();
          return false;
        default:  // load and option have nothing behind them
          soundBank.Play(kSlotSelect, false, false);
          break;
      }
    }

    DrawPicture(pictures.background, screen, WholeRect(pictures.background), MakeRect(0, 0, 640, 480), 255);
    const Picture& highlight = pictures.highlights[cursor];
    const Highlight& place = kHighlights[cursor];
    DrawPicture(highlight, screen, WholeRect(highlight),
                MakeRect(place.x, place.y, place.x + highlight.Width(), place.y + highlight.Height()), 255);
    Present();
  }

  soundBank.Stop(kSlotOpeningMusic, false);
  pictures.Destroy();
  return true;
}
