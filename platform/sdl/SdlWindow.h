#pragma once
#include <SDL.h>

#include <string>

#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/sdl/PresentPacer.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"

namespace platform {

// The game window on SDL: one window whose game area is 640×480 in windowed form, with
// the menu strip above it. The back buffer goes into a streaming texture copied into the
// game area with nearest sampling; menus and dialogs are drawn by the UI kit on a layer
// above it. Menus and dialogs run their own loops on the game's queue, so whatever the
// game was doing stays suspended in its message pump until they end. The game's frames go
// out at most once per display refresh (see PresentPacer).
class SdlWindow final : public Window {
 public:
  explicit SdlWindow(MessageQueue& queue) : queue_(queue) {}
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Creates the window, hidden, sized for the game area and the menu strip.
  bool Create(const std::string& title);
  // Gives the window and its textures back to SDL (before SDL itself shuts down).
  void Destroy();
  SDL_Window* handle() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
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
  int RunDialog(const ui::DialogTemplate& dialog, const std::function<void(int controlId)>& onClick) override;

  // The menu strip's state, for a look from outside (tests).
  const ui::MenuBar& menuBar() const { return menu_; }

 private:
  bool Render();
  void RestartPacing();
  void DrawOverlay(int width, int height);
  void TrackMenu();
  bool InExclusiveFullScreen() const;
  // Takes the next message for a menu or dialog loop; closing and quitting end the loop
  // (they are posted again afterwards), the start timer waits until the loop is over.
  bool NextModalMessage(Message& message, bool& ended);
  void EndModal();

  MessageQueue& queue_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* game_ = nullptr;
  SDL_Texture* overlay_ = nullptr;
  Picture overlayPicture_;
  Picture icon_;
  ui::MenuBar menu_;
  ui::Dialog* dialog_ = nullptr;
  WindowForm form_ = WindowForm::kWindowed;
  bool open_ = false;
  bool hasFrame_ = false;
  bool overlayDirty_ = true;
  bool vsync_ = false;  // the renderer took the request to wait for the refresh
  PresentPacer pacer_;
  std::vector<Message> deferred_;
};

}  // namespace platform
