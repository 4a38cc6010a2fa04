#pragma once
#include "platform/messages/MessageBox.h"

namespace platform {

// Message boxes on the screen: SDL's simple message box, owner-less, with the program's
// message caption ("エラー" unless it set another), one OK button. Where no
// box can be shown (no display, SDL's dummy video driver) the text goes to standard error.
// In the browser the page draws the box (platform/web/MessageBox.cpp).
class SdlMessageBoxes final : public MessageBoxSink {
 public:
  void Show(std::string_view cp932Text) override;
};

}  // namespace platform
