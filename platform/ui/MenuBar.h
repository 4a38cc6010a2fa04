#pragma once
#include <vector>

#include "platform/messages/Message.h"
#include "platform/picture/Picture.h"
#include "platform/ui/MenuModel.h"
#include "platform/ui/Paint.h"

namespace platform::ui {

// A menu strip across the top of a window, with one popup open at a time. It works on the
// window's own messages (mouse in window pixels, keys as virtual key codes): while a popup
// is open the window hands every message to Handle until a command is chosen or the
// menu closes.
class MenuBar {
 public:
  static constexpr int kStillOpen = 0;
  static constexpr int kClosed = -1;

  explicit MenuBar(MenuModel model = {});
  void SetModel(MenuModel model);
  const MenuModel& Model() const { return model_; }

  int Height() const { return theme::kMenuStripHeight; }
  bool IsOpen() const { return open_ >= 0; }
  int OpenPopup() const { return open_; }
  int Highlighted() const { return highlighted_; }

  // Opens a popup; from the keyboard its first item is highlighted.
  void Open(int popup, bool fromKeyboard);
  void Close();
  // The popup whose title is at a point of the strip, or -1.
  int PopupAt(int x, int y) const;
  // The popup whose title has this mnemonic (a virtual key code: 'A'..'Z', '0'..'9'), or -1.
  int PopupWithMnemonic(int key) const;

  // Takes one message while open: the chosen command, kStillOpen, or kClosed.
  int Handle(const Message& message);

  void DrawStrip(Picture& target, int width);
  void DrawPopup(Picture& target);
  // The open popup's rectangle (empty when closed).
  Rect PopupRect() const;

 private:
  void Relayout();
  int ItemAt(int x, int y) const;
  // An item's row in window pixels (separators are thinner than items).
  Rect RowRect(int item) const;
  bool IsSeparator(int item) const;
  int MoveHighlight(int step);
  int ChooseByMnemonic(int key);

  MenuModel model_;
  std::vector<Label> titleLabels_;
  std::vector<Rect> titleRects_;
  int open_ = -1;
  int highlighted_ = -1;
};

}  // namespace platform::ui
