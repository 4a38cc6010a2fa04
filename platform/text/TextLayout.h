#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One placed character of a line: its code point, where it starts (from the line's left
// end) and how wide its cell is.
struct PlacedChar {
  char32_t code;
  int x;
  int advance;
};

struct TextLine {
  std::vector<PlacedChar> chars;
  int width = 0;  // up to the end of the last drawn cell
};

// Breaks text into lines the way the desktop's word-wrapping text drawing does: "\n",
// "\r\n" and "\r" end a line; a line also ends where the next word would cross maxWidth,
// a word being cut off by spaces or standing between two double-byte characters (so
// Japanese breaks between any two of its characters); the spaces at such a break are not
// drawn; a word longer than a whole line is cut where it reaches the edge. Every line
// holds at least one character. Other control characters are not drawn.
std::vector<TextLine> WrapLines(const std::u32string& text, int maxWidth, const std::function<int(char32_t)>& advance);

// The whole text as one line, line breaks included (they are not drawn).
TextLine SingleLine(const std::u32string& text, const std::function<int(char32_t)>& advance);

// True for characters that take two bytes in CP932 (all but ASCII and half-width katakana).
bool IsDoubleByteChar(char32_t code);

// Decodes UTF-8; a broken sequence becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& utf8);

}  // namespace platform
