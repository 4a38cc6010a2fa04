/*
 * Turns the game's back buffers and the menu and dialog layer into what one SDL window shows.
 * Present compares each frame with the kept copy, waits as the pacer tells it, and lets Render
 * hand the frame and overlay to the presenter. The flags for stale, changed and dirty content
 * carry between calls what must be drawn again. Menus and dialogs run nested loops over the game's
 * queue through TakeModalBatch, and both finish in EndModal.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <chrono>

#include "platform/system/Sleep.h"
#include "platform/sdl/PresenterChoice.h"

namespace platform {
namespace {

constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;

}  // namespace

SdlWindow::~SdlWindow() { Destroy(); }

// The watch goes first so that no event can reach this object while it is torn down, and the
// presenter goes before the window it draws into. A second call finds nothing left to release.
void SdlWindow::Destroy() {
  if (window_) SDL_DelEventWatch(&SdlWindow::WatchWindowEvents, this);
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  open_ = false;
}

// When no presenter can be made, window_ stays set and is released by Destroy; open_ turns true
// only once everything is in place.
bool SdlWindow::Create(const std::string& title) {
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kGameWidth,
                             kGameHeight + menu_.Height(), SDL_WINDOW_HIDDEN);
  if (!window_) return false;
  presenter_ = MakePresenter(window_);
  if (!presenter_) return false;
  RestartPacing();
  SDL_StopTextInput();  // keys only; no input method over the game
  SDL_AddEventWatch(&SdlWindow::WatchWindowEvents, this);
  open_ = true;
  return true;
}

// SDL may call a watch from whichever thread adds the event, so this only sets an atomic flag and
// leaves the drawing to a later Present. SDL ignores a watch's return value.
int SdlWindow::WatchWindowEvents(void* window, SDL_Event* e) {
  switch (e->type) {
    case SDL_WINDOWEVENT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      static_cast<SdlWindow*>(window)->stale_ = true;
      break;
    default:
      break;
  }
  return 1;
}

void SdlWindow::RestartPacing() {
  pacer_.Start(CurrentDisplayMode().refreshRate, presenter_ && presenter_->WaitsForRefresh());
}

// With a strip 20 pixels high and an output of 640×500, the windowed area is {0, 20, 640, 480}.
// The other forms show no strip and use the whole output.
SDL_Rect SdlWindow::GameArea() const {
  int w = kGameWidth, h = kGameHeight + menu_.Height();
  if (presenter_) presenter_->OutputSize(w, h);
  if (form_ == WindowForm::kWindowed) return SDL_Rect{0, menu_.Height(), w, h - menu_.Height()};
  return SDL_Rect{0, 0, w, h};
}

void SdlWindow::DrawOverlay(int width, int height) {
  if (overlayPicture_.Width() != width || overlayPicture_.Height() != height)
    overlayPicture_.Create(width, height, 32, true);
  // Zero is fully transparent, so the frame shows through wherever nothing is drawn; the dialog
  // comes last and so lies on top.
  std::fill(overlayPicture_.Data(), overlayPicture_.Data() + static_cast<size_t>(width) * height, 0u);
  if (form_ == WindowForm::kWindowed) menu_.DrawStrip(overlayPicture_, width);
  menu_.DrawPopup(overlayPicture_);
  if (dialog_) dialog_->Draw(overlayPicture_, &icon_);
}

bool SdlWindow::Render() {
  if (!presenter_) return false;
  // Cleared before drawing, not after: an event that arrives during Show sets it again and still
  // causes another draw.
  stale_ = false;
  ++renders_;
  int w = 0, h = 0;
  presenter_->OutputSize(w, h);
  WindowLayers layers;
  layers.gameArea = GameArea();
  if (hasFrame_) {
    layers.frame = shown_.data();
    layers.frameWidth = frameWidth_;
    layers.frameHeight = frameHeight_;
    layers.frameChanged = frameChanged_;
  }
  const bool modal = menu_.IsOpen() || dialog_ != nullptr;
  if (form_ == WindowForm::kWindowed || modal) {
    layers.overlayChanged = overlayDirty_ || modal || overlayPicture_.Width() != w || overlayPicture_.Height() != h;
    if (layers.overlayChanged) {
      DrawOverlay(w, h);
      overlayDirty_ = modal;  // after a menu or dialog the layer is drawn clean once more
    }
    layers.overlay = &overlayPicture_;
    // Without a menu or dialog only the strip needs showing.
    layers.overlayPart = modal ? SDL_Rect{0, 0, w, h} : SDL_Rect{0, 0, w, menu_.Height()};
  }
  const bool ok = presenter_->Show(layers);
  if (ok) {
    frameChanged_ = false;
  } else {
    // frameChanged_ also stays true here, so the next Present draws again and offers the same
    // pixels to the presenter once more.
    stale_ = true;
  }
  return ok;
}

bool SdlWindow::ReadPixels(const SDL_Rect& rect, uint32_t* pixels) {
  return presenter_ && presenter_->ReadPixels(rect, pixels);
}

bool SdlWindow::ShowsAlready(const Picture& backBuffer) {
  const size_t count = static_cast<size_t>(backBuffer.Width()) * backBuffer.Height();
  const uint32_t* pixels = backBuffer.Data();
  const bool modal = menu_.IsOpen() || dialog_ != nullptr;
  const bool overlayChanged = overlayDirty_ && form_ == WindowForm::kWindowed;
  // While the pacer is still probing, even an unchanged frame counts as new, because skipped
  // frames would give it no presents to time.
  const bool probing = pacer_.mode() == PresentPacer::Mode::kProbing;
  // The size test must precede std::equal, which would otherwise read past the end of shown_.
  const bool same = hasFrame_ && !stale_ && !modal && !overlayChanged && !probing && shown_.size() == count &&
                    std::equal(pixels, pixels + count, shown_.begin());
  if (!same) {
    shown_.assign(pixels, pixels + count);
    frameWidth_ = backBuffer.Width();
    frameHeight_ = backBuffer.Height();
    frameChanged_ = true;
  }
  return same;
}

bool SdlWindow::Present(const Picture& backBuffer) {
  // A closed window has nothing left to show: not a failure the player needs to hear of.
  if (!open_) return true;
  if (!presenter_ || backBuffer.IsNull()) return false;
  using std::chrono::steady_clock;
  if (ShowsAlready(backBuffer)) {
    WaitToPresent(pacer_.SkipUntil(steady_clock::now()));
    pacer_.Skipped(steady_clock::now());
    return true;
  }
  // ShowsAlready has just filled shown_ and its size, so Render may use them from here on.
  hasFrame_ = true;
  WaitToPresent(pacer_.PresentAt(steady_clock::now()));
  // Taken after the wait, so the pacer is told how long Render took without the time spent
  // waiting.
  const steady_clock::time_point called = steady_clock::now();
  const bool ok = Render();
  pacer_.Presented(called, steady_clock::now());
  return ok;
}

void SdlWindow::Close() {
  if (!open_) return;
  // Cleared before posting, so closing twice sends a single kMsgDestroy. The SDL window is only
  // hidden and lives on until Destroy.
  open_ = false;
  if (window_) SDL_HideWindow(window_);
  queue_.Post(Message{kMsgDestroy, 0, 0, 0, 0, 0});
}

void SdlWindow::DefaultWindowProc(const Message& m) {
  switch (m.id) {
    case kMsgClose:
      Close();
      break;
    case kMsgMouseDown:
      if (open_ && form_ == WindowForm::kWindowed && m.y < menu_.Height()) {
        const int popup = menu_.PopupAt(m.x, m.y);
        if (popup >= 0) {
          menu_.Open(popup, false);
          // Returns only when the menu has ended; the game's handling of this message is held up
          // until then.
          TrackMenu();
        }
      }
      break;
    case kMsgSysKeyDown:
      if (open_ && form_ == WindowForm::kWindowed && (m.modifiers & kModAlt) != 0) {
        const int popup = menu_.PopupWithMnemonic(static_cast<int>(m.wParam));
        if (popup >= 0) {
          menu_.Open(popup, true);
          TrackMenu();
        }
      }
      break;
    default:
      break;
  }
}

bool SdlWindow::TakeModalBatch(const std::function<bool(const Message&)>& handle, bool& redraw) {
  Message m;
  bool any = false;
  while (queue_.Take(m)) {
    any = true;
    switch (m.id) {
      case kMsgClose:
      case kMsgQuit:
      case kMsgDestroy:
        // Kept aside instead of posted at once, since this same loop would take it from the queue
        // again. Messages behind it stay queued for the game.
        deferred_.push_back(m);
        return false;
      case kMsgTimer:
        deferred_.push_back(m);
        break;
      case kMsgPaint:
        redraw = true;
        break;
      default:
        redraw = true;
        if (!handle(m)) return false;
        break;
    }
  }
  // The wait is bounded, so the caller's loop keeps turning even when no message comes.
  if (!any) queue_.WaitFor(50);
  return true;
}

// The caller must have closed the menu or cleared dialog_ first, or this Render would draw it once
// more. Deferred messages go back in the order they came.
void SdlWindow::EndModal() {
  overlayDirty_ = true;
  Render();
  for (const Message& m : deferred_) queue_.Post(m);
  deferred_.clear();
}

void SdlWindow::TrackMenu() {
  Render();
  for (bool open = true; open;) {
    bool redraw = false;
    open = TakeModalBatch(
        [this](const Message& m) {
          const int result = menu_.Handle(m);
          // The command is only posted; the game receives it from its own pump after the menu loop
          // is over.
          if (result > 0) queue_.Post(Message{kMsgCommand, static_cast<uint64_t>(result), 0, 0, 0, 0});
          return menu_.IsOpen();
        },
        redraw);
    if (open && redraw) Render();
  }
  // A close or quit message can end the loop with the popup still open.
  menu_.Close();
  EndModal();
}

int SdlWindow::RunDialog(const ui::DialogTemplate& t, const std::function<void(int)>& onClick) {
  if (!presenter_ || !open_) return ui::kDialogCancel;
  ui::Dialog dialog(t);
  const SDL_Rect area = GameArea();
  // Centred in the game area: a 300×200 dialog in an area of 640×480 at (0, 20) lands at (170,
  // 160).
  dialog.MoveTo(area.x + (area.w - dialog.Width()) / 2, area.y + (area.h - dialog.Height()) / 2);
  menu_.Close();
  dialog_ = &dialog;
  Render();
  // This answer stands when a close, quit or destroy message ends the loop before the dialog gives
  // one.
  int result = ui::kDialogCancel;
  for (bool running = true; running;) {
    bool redraw = false;
    running = TakeModalBatch(
        [&](const Message& m) {
          const ui::Dialog::Action action = dialog.Handle(m);
          if (action.kind == ui::Dialog::Action::Kind::kClicked && onClick) onClick(action.id);
          if (action.kind != ui::Dialog::Action::Kind::kEnded) return true;
          result = action.id;
          return false;
        },
        redraw);
    if (running && redraw) Render();
  }
  // The dialog lives on this stack frame, so the pointer must be gone before EndModal draws and
  // before returning.
  dialog_ = nullptr;
  EndModal();
  return result;
}

void SdlWindow::SetMenu(const ui::MenuModel& menu) {
  menu_.SetModel(menu);
  overlayDirty_ = true;
}

void SdlWindow::SetIcon(const Picture& icon) {
  icon_ = icon;
#ifdef __EMSCRIPTEN__
  // A page has its own icon; the window's is kept for the dialogs' icon controls only.
  return;
#endif
  if (!window_ || icon_.IsNull()) return;
  // The surface borrows icon_'s pixels without owning them, and both formats take four bytes a
  // pixel, hence the row length. SDL keeps its own copy of the icon, so the surface can be freed
  // straight away.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon_.Data(), icon_.Width(), icon_.Height(), 32, icon_.Width() * 4,
      icon_.HasAlpha() ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlWindow::Show() {
  if (!window_) return;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  Render();
}

void SdlWindow::Place(const WindowPlacement& p) {
  if (!window_) return;
  // In the full-screen forms the size belongs to the display, so only the position is passed on.
  if (form_ == WindowForm::kWindowed) SDL_SetWindowSize(window_, p.width, p.height);
  SDL_SetWindowPosition(window_, p.x, p.y);
}

WindowPlacement SdlWindow::Placement() {
  WindowPlacement p;
  if (!window_) return p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  return p;
}

FrameBorders SdlWindow::Borders() {
  FrameBorders b;
  if (!window_ || form_ != WindowForm::kWindowed) return b;
  // Windows knows its frame from the window's style at once; an X11 window manager reports
  // it only once the window is mapped, and until then SDL fails or gives zeros.
  if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return FrameBorders{};
  return b;
}

}  // namespace platform
