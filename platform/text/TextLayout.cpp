/*
 * Turns UTF-8 into code points and code points into placed lines. WrapLines cuts the text at line
 * breaks, WrapParagraph decides where each line of a paragraph ends, and Place gives the
 * characters their x positions. The advance callback is asked once while measuring and again while
 * placing, so it must give the same width both times or lines will not fit as measured.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>

namespace platform {
namespace {

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }
bool IsDrawn(char32_t c) { return c >= 0x20 && c != 0x7F; }

// Places text[begin, end) on one line, dropping undrawn characters.
TextLine Place(const std::u32string& text, size_t begin, size_t end, const std::function<int(char32_t)>& advance) {
  TextLine line;
  for (size_t i = begin; i < end; ++i) {
    if (!IsDrawn(text[i])) continue;
    const int w = advance(text[i]);
    line.chars.push_back({text[i], line.width, w});
    line.width += w;
  }
  return line;
}

// Japanese line-breaking courtesy: no line starts with closing punctuation and none ends
// with an opening bracket; such a pair moves to the next line together.
bool KeepTogether(char32_t before, char32_t after) {
  static const std::u32string kNoLineStart = U"、。，．・：；？！ー―…‥」』）］｝〉》】〕ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
  static const std::u32string kNoLineEnd = U"「『（［｛〈《【〔";
  return kNoLineStart.find(after) != std::u32string::npos || kNoLineEnd.find(before) != std::u32string::npos;
}

// Splits one paragraph (no line breaks inside) into lines of at most maxWidth.
void WrapParagraph(const std::u32string& text, size_t begin, size_t end, int maxWidth,
                   const std::function<int(char32_t)>& advance, std::vector<TextLine>& lines) {
  // An empty paragraph still yields a line, so a blank line keeps its height: "a\n\nb" gives three
  // lines.
  if (begin == end) {
    lines.emplace_back();
    return;
  }
  size_t pos = begin;
  while (pos < end) {
    // lastBreak equal to pos means that no break point has been found on this line yet.
    size_t i = pos, lineEnd = end, lastBreak = pos;
    int width = 0;
    bool drawnAny = false;
    for (; i < end; ++i) {
      const char32_t c = text[i];
      if (!IsDrawn(c)) continue;
      const int w = advance(c);
      if (c == U' ') {
        lastBreak = i;  // the line may end before these spaces
        if (width + w > maxWidth) break;
      } else {
        // text[i - 1] belongs to this line because i > pos, so a break is not recorded at the
        // line's own start, where it would mean "none".
        if (i > pos && IsDoubleByteChar(text[i - 1]) && IsDoubleByteChar(c) && !KeepTogether(text[i - 1], c))
          lastBreak = i;
        // drawnAny lets the first character stay even when it is wider than maxWidth; without it
        // the line would end at pos and the loop would not advance.
        if (width + w > maxWidth && drawnAny) break;
      }
      width += w;
      drawnAny = true;
    }
    // With 10-pixel characters and maxWidth 35, "ab cdef" stops at "c" (40) and goes back to the
    // space, giving "ab". The next line stops at "f" with no break point, so it is cut there into
    // "cde" and "f".
    if (i < end) lineEnd = lastBreak > pos ? lastBreak : i;  // no break point: cut the word at the edge
    if (lineEnd == pos && i < end) lineEnd = i;
    // Trailing spaces are left out of the line's width, which would otherwise push right-aligned
    // and centred text to the left.
    size_t trimmed = lineEnd;
    while (trimmed > pos && (text[trimmed - 1] == U' ' || !IsDrawn(text[trimmed - 1]))) --trimmed;
    lines.push_back(Place(text, pos, trimmed, advance));
    pos = lineEnd;
    if (pos < end) {
      while (pos < end && (text[pos] == U' ' || !IsDrawn(text[pos]))) ++pos;  // spaces at a break vanish
    }
  }
}

}  // namespace

bool IsDoubleByteChar(char32_t code) { return code >= 0x80 && !(code >= 0xFF61 && code <= 0xFF9F); }

std::vector<TextLine> WrapLines(const std::u32string& text, int maxWidth, const std::function<int(char32_t)>& advance) {
  std::vector<TextLine> lines;
  size_t begin = 0;
  // Runs one step past the end to flush the last paragraph. Empty text therefore gives one empty
  // line, and text ending in a line break gives an empty line after it.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsLineBreak(text[i])) continue;
    WrapParagraph(text, begin, i, maxWidth, advance, lines);
    if (i + 1 < text.size() && text[i] == U'\r' && text[i + 1] == U'\n') ++i;
    begin = i + 1;
  }
  return lines;
}

TextLine SingleLine(const std::u32string& text, const std::function<int(char32_t)>& advance) {
  return Place(text, 0, text.size(), advance);
}

std::u32string DecodeUtf8(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
    bool ok = extra >= 0 && i + static_cast<size_t>(std::max(extra, 0)) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      else code = (code << 6) | (next & 0x3F);
    }
    if (!ok) {
      // Only one byte is skipped, so decoding picks up again at the next valid character. E3 81 at
      // the end of the text gives two U+FFFD.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace platform
