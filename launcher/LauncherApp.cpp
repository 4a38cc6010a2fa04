#include "launcher/LauncherApp.h"

#include <filesystem>
#include <utility>

#include "launcher/LauncherAboutDialog.h"
#include "launcher/LauncherDialog.h"
#include "platform/messages/MessageBox.h"
#include "platform/picture/Picture.h"
#include "platform/text/TextEncoding.h"
#include "platform/ui/Paint.h"

namespace launcher {
namespace {

using platform::Message;

constexpr int kStrip = platform::ui::theme::kMenuStripHeight;

void Fail(const char* utf8Text) { platform::ShowMessage(platform::Utf8ToCp932(utf8Text)); }

}  // namespace

platform::WindowPlacement CentredPlacement(int screenWidth, int screenHeight) {
  return platform::WindowPlacement{(screenWidth - kWindowWidth) / 2, (screenHeight - kWindowHeight) / 2,
                                   kWindowWidth, kWindowHeight};
}

int LauncherApp::Run() {
  window_.SetMenu(LauncherMenu());
  platform::Picture icon;
  if (platform::LoadPng("icons/kestran-launcher-48.png", icon)) window_.SetIcon(icon);

  // The banner is plain PNG beside the launcher; without it nothing else is shown.
  platform::Picture banner;
  if (!platform::LoadPng("banner.png", banner)) {
    Fail("画像の読み込みに失敗しました。");
    return 0;
  }

  const platform::DisplayInfo screen = window_.CurrentDisplayMode();
  const platform::WindowPlacement wanted = CentredPlacement(screen.width, screen.height);
  window_.Place(wanted);
  // Only the size is checked: a window manager may move a window where it likes.
  const platform::WindowPlacement placed = window_.Placement();
  if (placed.width != wanted.width || placed.height != wanted.height) {
    Fail("Digのリサイズに失敗しました。");
    return 0;
  }

  LauncherDialog dialog(std::move(banner));
  platform::Picture content;
  content.Create(dialog.Width(), dialog.Height(), 32);
  auto redraw = [&] {
    dialog.Draw(content, &icon);
    window_.Present(content);
  };
  window_.Show();
  redraw();

  // Everything waiting is handled before the dialog is drawn again: one frame a batch.
  for (bool drawn = true;;) {
    Message m;
    if (!queue_.Take(m)) {
      if (!drawn) redraw();
      drawn = true;
      queue_.WaitFor(1000);
      continue;
    }
    int command = 0;
    switch (m.id) {
      case platform::kMsgClose:
      case platform::kMsgQuit:
      case platform::kMsgDestroy:
        return 0;  // the close box: nothing started
      case platform::kMsgCommand:
        command = static_cast<int>(m.wParam);
        break;
      case platform::kMsgSysKeyDown:
        // Alt+Space opens the window menu, as it opens a system menu; Alt+M does too.
        if (static_cast<int>(m.wParam) == platform::kKeySpace) m.wParam = kMenuMnemonic;
        window_.DefaultWindowProc(m);
        break;
      case platform::kMsgMouseDown:
        if (m.y < kStrip) {
          window_.DefaultWindowProc(m);
          break;
        }
        [[fallthrough]];
      case platform::kMsgMouseUp:
      case platform::kMsgMouseMove:
      case platform::kMsgKeyDown:
        m.y -= kStrip;  // the dialog counts from the top of the area under the strip
        command = dialog.Handle(m);
        break;
      default:
        break;
    }
    const CommandEffect effect = EffectOf(command);
    if (effect.showsAbout) window_.RunDialog(LauncherAboutDialog(), nullptr);
    if (!effect.program.empty() && !start_(effect.program)) {
      // Not there (no edition has every size) or refused: the player hears why, and the
      // launcher stays for another choice.
      Fail((std::filesystem::path(effect.program).filename().string() + "を起動できませんでした。").c_str());
      drawn = false;
      continue;
    }
    if (effect.closes) return 0;
    drawn = false;
  }
}

}  // namespace launcher
