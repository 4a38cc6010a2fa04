#pragma once
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuModel.h"

// The game window's menu and its two dialogs.
platform::ui::MenuModel GameMenu();
platform::ui::DialogTemplate AboutDialog();
// The display settings dialog, with the radio button of the given depth checked
// (16, 24 or 32; any other depth checks none).
platform::ui::DialogTemplate DisplaySettingsDialog(int colourDepth);

// Control ids of the display settings dialog's radio buttons.
constexpr int kRadio16Bit = 1006;
constexpr int kRadio24Bit = 1007;
constexpr int kRadio32Bit = 1008;
