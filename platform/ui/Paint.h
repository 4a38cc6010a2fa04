#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/picture/Picture.h"
#include "platform/picture/Rect.h"

namespace platform::ui {

// The kit's colours (0xRRGGBB) and sizes.
namespace theme {
constexpr uint32_t kFace = 0xECE9E4;       // menus, dialogs, buttons
constexpr uint32_t kLight = 0xFFFFFF;
constexpr uint32_t kShadow = 0xA09C96;
constexpr uint32_t kDarkShadow = 0x5A5752;
constexpr uint32_t kText = 0x1E1E1E;
constexpr uint32_t kHighlight = 0x2F5D9E;  // the chosen menu item
constexpr uint32_t kHighlightText = 0xFFFFFF;
constexpr uint32_t kCaption = 0x23406E;    // dialog title bar
constexpr uint32_t kCaptionText = 0xFFFFFF;
constexpr int kMenuStripHeight = 20;
constexpr int kCaptionHeight = 22;
}  // namespace theme

void FillRect(Picture& target, const Rect& rect, uint32_t colour);
// A one-pixel outline.
void FrameRect(Picture& target, const Rect& rect, uint32_t colour);
// Raised (or, pressed, sunken) edges of a button or panel.
void Bevel(Picture& target, const Rect& rect, bool raised);
// A dotted outline inside the rectangle: the keyboard focus.
void FocusRect(Picture& target, const Rect& rect);
// A filled disc (radius in pixels) centred at (cx, cy), edges smoothed.
void Disc(Picture& target, int cx, int cy, double radius, uint32_t colour);
// Blends a picture scaled into the rectangle, with its alpha (straight, as plain PNG
// files hold it) when it has one.
void DrawImage(Picture& target, const Picture& image, const Rect& rect);

// A label with an "&" mnemonic: the text to show, where its underlined character sits
// (byte offset into text, -1 for none) and the mnemonic itself (upper case, 0 for none).
struct Label {
  std::string text;
  int underline = -1;
  char32_t mnemonic = 0;
};
Label ParseLabel(std::string_view withAmpersand);
// Draws a label, underlining its mnemonic; returns the x after it.
int DrawLabel(Picture& target, int x, int y, const Label& label, uint32_t colour, const Rect& clip);

}  // namespace platform::ui
