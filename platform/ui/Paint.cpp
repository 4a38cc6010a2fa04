/*
 * Draws the kit's basic shapes, pictures and labels straight into a Picture's pixels. Lines,
 * frames and bevels all end in FillRect, which clips to the picture; the other shapes check their
 * own pixels, so rectangles may hang over the edges. Pixels written here come out opaque.
 * ParseLabel takes the "&" marks out of a text once, and DrawLabel works from its result.
 */
#include "platform/ui/Paint.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"

namespace platform::ui {
namespace {

uint32_t Opaque(uint32_t colour) { return 0xFF000000u | (colour & 0xFFFFFF); }

void Put(Picture& t, int x, int y, uint32_t colour) {
  if (x >= 0 && y >= 0 && x < t.Width() && y < t.Height()) t.At(x, y) = Opaque(colour);
}

void HLine(Picture& t, int x0, int x1, int y, uint32_t c) { FillRect(t, Rect{x0, y, x1, y + 1}, c); }
void VLine(Picture& t, int x, int y0, int y1, uint32_t c) { FillRect(t, Rect{x, y0, x + 1, y1}, c); }

}  // namespace

// When the rectangle is empty or lies off to the side, max(l, rr) makes the end equal to the
// start. Without it std::fill would get an end before its start and run past the row.
void FillRect(Picture& target, const Rect& r, uint32_t colour) {
  const int l = std::max(r.left, 0), t = std::max(r.top, 0);
  const int rr = std::min(r.right, target.Width()), b = std::min(r.bottom, target.Height());
  for (int y = t; y < b; ++y) std::fill(target.Row(y) + l, target.Row(y) + std::max(l, rr), Opaque(colour));
}

void FrameRect(Picture& target, const Rect& r, uint32_t colour) {
  HLine(target, r.left, r.right, r.top, colour);
  HLine(target, r.left, r.right, r.bottom - 1, colour);
  VLine(target, r.left, r.top, r.bottom, colour);
  VLine(target, r.right - 1, r.top, r.bottom, colour);
}

// The bottom and right edges are drawn last and so own the corners they share with the top and
// left. The inner line of a sunken bevel has the face colour and blends in.
void Bevel(Picture& target, const Rect& r, bool raised) {
  const uint32_t outerTopLeft = raised ? theme::kLight : theme::kDarkShadow;
  const uint32_t outerBottomRight = raised ? theme::kDarkShadow : theme::kLight;
  const uint32_t innerBottomRight = raised ? theme::kShadow : theme::kFace;
  HLine(target, r.left, r.right, r.top, outerTopLeft);
  VLine(target, r.left, r.top, r.bottom, outerTopLeft);
  HLine(target, r.left, r.right, r.bottom - 1, outerBottomRight);
  VLine(target, r.right - 1, r.top, r.bottom, outerBottomRight);
  HLine(target, r.left + 1, r.right - 1, r.bottom - 2, innerBottomRight);
  VLine(target, r.right - 2, r.top + 1, r.bottom - 1, innerBottomRight);
}

void FocusRect(Picture& target, const Rect& r) {
  for (int x = r.left; x < r.right; x += 2) {
    Put(target, x, r.top, theme::kText);
    Put(target, x, r.bottom - 1, theme::kText);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    Put(target, r.left, y, theme::kText);
    Put(target, r.right - 1, y, theme::kText);
  }
}

void Disc(Picture& target, int cx, int cy, double radius, uint32_t colour) {
  // One pixel more than the rounded radius, to take in the smoothed fringe.
  const int reach = static_cast<int>(std::ceil(radius)) + 1;
  for (int y = cy - reach; y <= cy + reach; ++y) {
    for (int x = cx - reach; x <= cx + reach; ++x) {
      if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height()) continue;
      const double d = std::hypot(x + 0.5 - (cx + 0.5), y + 0.5 - (cy + 0.5));
      // Coverage falls from 1 to 0 over one pixel around the edge: for radius 3 it is 1 up to
      // distance 2.5, 0.5 at 3 and 0 from 3.5.
      const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const uint32_t a = static_cast<uint32_t>(cover * 255 + 0.5);
      uint32_t& p = target.At(x, y);
      // Adding 127 rounds the division; a = 255 gives exactly the source and a = 0 exactly the old
      // value.
      auto mix = [a](uint32_t d8, uint32_t s8) { return (s8 * a + d8 * (255 - a) + 127) / 255; };
      p = 0xFF000000u | (mix((p >> 16) & 0xFF, (colour >> 16) & 0xFF) << 16) |
          (mix((p >> 8) & 0xFF, (colour >> 8) & 0xFF) << 8) | mix(p & 0xFF, colour & 0xFF);
    }
  }
}

// Takes the nearest source pixel at or before each target position, without smoothing: a picture 4
// rows high drawn 8 high uses source row 5 * 4 / 8 = 2 for row 5. An empty rectangle never enters
// the loops, so w and h are not zero where they divide.
void DrawImage(Picture& target, const Picture& image, const Rect& r) {
  if (image.IsNull() || target.IsNull()) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, target.Height()); ++y) {
    const int sy = (y - r.top) * image.Height() / h;
    for (int x = std::max(r.left, 0); x < std::min(r.right, target.Width()); ++x) {
      const uint32_t s = image.At((x - r.left) * image.Width() / w, sy);
      const uint32_t a = image.HasAlpha() ? s >> 24 : 255;
      if (a == 0) continue;
      uint32_t& d = target.At(x, y);
      auto mix = [a](uint32_t d8, uint32_t s8) { return (s8 * a + d8 * (255 - a) + 127) / 255; };
      d = 0xFF000000u | (mix((d >> 16) & 0xFF, (s >> 16) & 0xFF) << 16) | (mix((d >> 8) & 0xFF, (s >> 8) & 0xFF) << 8) |
          mix(d & 0xFF, s & 0xFF);
    }
  }
}

// "Save(&S)" gives the text "Save(S)", underline 5 and mnemonic 'S'; "A && B" gives "A & B". Only
// the first mark counts, later ones are just removed, and an "&" at the very end stays as text.
Label ParseLabel(std::string_view text) {
  Label label;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && label.underline < 0) {
        label.underline = static_cast<int>(label.text.size());
        const char c = text[i];
        label.mnemonic = static_cast<char32_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      }
    }
    label.text += text[i];
  }
  return label;
}

int DrawLabel(Picture& target, int x, int y, const Label& label, uint32_t colour, const Rect& clip) {
  Font& font = Font::Ui();
  const int end = font.Draw(target, x, y, label.text, colour, clip);
  if (label.underline >= 0) {
    const std::string_view text = label.text;
    size_t length = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the underline spans the whole
    // character and not its first byte.
    while (label.underline + length < text.size() &&
           (static_cast<unsigned char>(text[label.underline + length]) & 0xC0) == 0x80)
      ++length;
    const int ux = x + font.Width(text.substr(0, label.underline));
    const int uw = std::max(font.Width(text.substr(label.underline, length)), 1);
    const int uy = y + font.LineHeight() - 1;
    // FillRect knows only the picture's bounds, so the line is cut to clip here.
    if (uy >= clip.top && uy < clip.bottom) FillRect(target, Rect{std::max(ux, clip.left), uy, std::min(ux + uw, clip.right), uy + 1}, colour);
  }
  return end;
}

}  // namespace platform::ui
