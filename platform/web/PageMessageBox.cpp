#include <emscripten.h>

#include "platform/text/TextEncoding.h"
#include "platform/sdl/SdlMessageBox.h"

// In the browser a message box is drawn by the page over the game: the caption, the text and
// one OK button. The game waits for the OK as it would for a system box, while the page
// stays alive (Asyncify); a page without its own box falls back on the browser's alert.
namespace {

EM_ASYNC_JS(void, ShowPageMessage, (const char* captionText, const char* messageText), {
  const caption = UTF8ToString(captionText);
  const text = UTF8ToString(messageText);
  console.log('message: ' + text);
  if (Module.showMessage) {
    await Module.showMessage(caption, text);
  } else {
    alert(caption + '\n\n' + text);
  }
});

}  // namespace

namespace platform {

void SdlMessageBoxes::Show(std::string_view cp932Text) {
  ShowPageMessage(MessageCaption().c_str(), Cp932ToUtf8(cp932Text).c_str());
}

}  // namespace platform
