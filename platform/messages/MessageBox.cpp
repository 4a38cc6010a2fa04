/*
 * Shows a CP932 text by reporting it to the run observer as UTF-8, then handing it to the one
 * installed sink, or to standard error without one.
 */
#include "platform/messages/MessageBox.h"

#include <cstdio>
#include <utility>

#include "platform/system/RunObserver.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {
MessageBoxSink* installedSink = nullptr;

std::string& Caption() {
  static std::string caption = "エラー";
  return caption;
}
}  // namespace

void SetMessageCaption(std::string utf8Caption) { Caption() = std::move(utf8Caption); }
const std::string& MessageCaption() { return Caption(); }

// Only the pointer is kept, so the sink must outlive its installation; nullptr uninstalls it.
void InstallMessageBoxSink(MessageBoxSink* sink) { installedSink = sink; }
MessageBoxSink* InstalledMessageBoxSink() { return installedSink; }

void ShowMessage(std::string_view cp932Text) {
  const std::string utf8 = Cp932ToUtf8(cp932Text);
  Report(MessageShown{utf8});
  if (installedSink) {
    installedSink->Show(cp932Text);
  } else {
    std::fprintf(stderr, "message: %s\n", utf8.c_str());
  }
}

}  // namespace platform
