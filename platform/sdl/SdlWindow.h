#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages/MessageQueue.h"
#include "platform/Window.h"
#include "platform/sdl/PresentPacer.h"
#include "platform/sdl/Presenter.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"

namespace platform {

// The game window on SDL: one window whose game area is 640×480 in windowed form, with
// the menu strip above it. The back buffer is shown in the game area with nearest sampling,
// through SDL's renderer or straight in the window's pixels where the renderer has no GPU
// behind it (see Presenter); menus and dialogs are drawn by the UI kit on a layer above it.
// Menus and dialogs run their own loops on the game's queue, so whatever the game was doing
// stays suspended in its message pump until they end. The game's frames go
// out at most once per display refresh (see PresentPacer). A frame the window already
// shows is not uploaded and drawn again: a still screen then costs almost nothing.
class SdlWindow final : public Window {
 public:
  explicit SdlWindow(MessageQueue& queue) : queue_(queue) {}
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Creates the window, hidden, sized for the game area and the menu strip, and chooses
  // how to show frames in it (MakePresenter).
  bool Create(const std::string& title);
  // Gives the window and its textures back to SDL (before SDL itself shuts down).
  void Destroy();
  SDL_Window* handle() const { return window_; }
  // The way frames reach the screen: "renderer" or "surface" (empty without a window).
  const char* PresenterName() const { return presenter_ ? presenter_->Name() : ""; }
  // What the window showed last in `rect` (window pixels), as 0x00RRGGBB rows.
  bool ReadPixels(const SDL_Rect& rect, uint32_t* pixels);
  // The game area in window pixels.
  SDL_Rect GameArea() const;

  bool Present(const Picture& backBuffer) override;
  void Close() override;
  void DefaultWindowProc(const Message& message) override;
  void SetMenu(const ui::MenuModel& menu) override;
  void SetIcon(const Picture& icon) override;
  void Show() override;
  // The screen modes differ by system: SdlScreenModes.cpp on the desktop,
  // platform/web/WebScreenModes.cpp in the browser.
  DisplayInfo CurrentDisplayMode() override;
  int ChangeDisplayMode(int width, int height, int bitsPerPixel) override;
  void RestoreDisplayMode(const DisplayInfo& mode) override;
  void SetForm(WindowForm form) override;
  WindowForm Form() const override { return form_; }
  void Place(const WindowPlacement& placement) override;
  WindowPlacement Placement() override;
  FrameBorders Borders() override;
  int RunDialog(const ui::DialogTemplate& dialog, const std::function<void(int controlId)>& onClick) override;

  // The menu strip's state, for a look from outside (tests).
  const ui::MenuBar& menuBar() const { return menu_; }
  // How many times the window has been drawn and shown (tests and figures count with it).
  uint64_t renders() const { return renders_; }
  // Whether the window still learns if its presents wait for the refresh (every frame is drawn meanwhile).
  bool LearningPacing() const { return pacer_.mode() == PresentPacer::Mode::kProbing; }

 private:
  bool Render();
  // True when the screen already shows exactly this frame, with nothing over it that
  // changed; otherwise takes the frame's pixels as the ones now shown.
  bool ShowsAlready(const Picture& backBuffer);
  // Whatever the window system may have done to the window (exposed, resized, reset the
  // renderer) means the next frame must really be drawn.
  static int WatchWindowEvents(void* window, SDL_Event* event);
  void RestartPacing();
  // Draws the layer of the menu strip, menus and dialogs (the whole window's size).
  void DrawOverlay(int width, int height);
  void TrackMenu();
  bool InExclusiveFullScreen() const;
  // One pass of a menu or dialog loop: takes every message waiting (or waits a little for
  // one when none is) and hands those meant for the menu or dialog to `handle`, which
  // returns false when it has ended; all of them are drawn afterwards in one frame, so a
  // burst of messages costs one frame, not one each. Closing and quitting end the loop
  // (they are posted again afterwards), the start timer waits until the loop is over.
  // False when the loop ends; `redraw` is set when something may look different.
  bool TakeModalBatch(const std::function<bool(const Message&)>& handle, bool& redraw);
  void EndModal();

  MessageQueue& queue_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  Picture overlayPicture_;
  Picture icon_;
  ui::MenuBar menu_;
  ui::Dialog* dialog_ = nullptr;
  WindowForm form_ = WindowForm::kWindowed;
  bool open_ = false;
  bool hasFrame_ = false;
  bool frameChanged_ = true;  // shown_ holds a frame the presenter has not had yet
  bool overlayDirty_ = true;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  std::vector<uint32_t> shown_;       // the pixels of the game's frame on the screen
  std::atomic<bool> stale_{true};     // the screen may not show them any more
  uint64_t renders_ = 0;
  PresentPacer pacer_;
  std::vector<Message> deferred_;
};

}  // namespace platform
