#pragma once
#include <string>
#include <string_view>

namespace platform {

// Owner-less modal message box with the program's caption and one OK button. The text is
// CP932, as the game holds all its texts. On a display it blocks until dismissed;
// without one it prints "message: TEXT" on standard error and returns at once.
class MessageBoxSink {
 public:
  virtual ~MessageBoxSink() = default;
  virtual void Show(std::string_view cp932Text) = 0;
};

void InstallMessageBoxSink(MessageBoxSink* sink);  // nullptr: standard error only
MessageBoxSink* InstalledMessageBoxSink();
void ShowMessage(std::string_view cp932Text);

// The caption message boxes carry (UTF-8): "エラー", what the original platform shows when
// a program gives none, unless a program names its own (the launcher shows its name).
void SetMessageCaption(std::string utf8Caption);
const std::string& MessageCaption();

}  // namespace platform
