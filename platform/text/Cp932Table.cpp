#include "platform/text/Cp932Table.h"

#include <array>
#include <cstdint>

#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

// Double-byte characters by lead byte (see the generator's notes in the file).
constexpr char16_t kRows[][189] = {
#include "platform/text/Cp932Table.inc"
};

// The row of a lead byte in kRows, or -1 for the user-defined rows and single bytes.
int RowOf(unsigned lead) {
  if (lead >= 0x81 && lead <= 0x9F) return static_cast<int>(lead - 0x81);
  if (lead >= 0xE0 && lead <= 0xEF) return static_cast<int>(lead - 0xE0 + 31);
  if (lead >= 0xFA && lead <= 0xFC) return static_cast<int>(lead - 0xFA + 47);
  return -1;
}

// The character of a double-byte code, 0 when there is none.
char32_t DecodePair(unsigned lead, unsigned trail) {
  if (trail < 0x40 || trail > 0xFC) return 0;
  if (lead >= 0xF0 && lead <= 0xF9) {  // user-defined: the private use area, in order
    if (trail == 0x7F) return 0;
    return 0xE000 + (lead - 0xF0) * 188 + (trail - 0x40) - (trail > 0x7F ? 1 : 0);
  }
  const int row = RowOf(lead);
  return row < 0 ? 0 : kRows[row][trail - 0x40];
}

// Code for every character of the basic plane (0: none). Where the code page has a
// character twice, the lowest code wins, except that the NEC-selected copies of IBM's
// extensions (rows 0xED and 0xEE) give way to any other; a few characters that the code
// page only approximates are encoded one way only, as glibc does.
const std::array<uint16_t, 0x10000>& Encoder() {
  static const std::array<uint16_t, 0x10000> table = [] {
    std::array<uint16_t, 0x10000> t{};
    for (unsigned b = 1; b < 0x80; ++b) t[b] = static_cast<uint16_t>(b);
    for (unsigned b = 0xA1; b <= 0xDF; ++b) t[0xFF61 + b - 0xA1] = static_cast<uint16_t>(b);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        const char32_t c = DecodePair(lead, trail);
        if (c == 0 || c > 0xFFFF) continue;
        const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
        const bool necSelected = lead == 0xED || lead == 0xEE;
        const uint16_t held = t[c];
        const bool heldNecSelected = (held >> 8) == 0xED || (held >> 8) == 0xEE;
        if (held == 0 || (heldNecSelected && !necSelected)) t[c] = code;
      }
    }
    constexpr std::pair<char16_t, uint16_t> kOneWay[] = {
        {0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00A5, 0x005C}, {0x00AC, 0x81CA}, {0x2014, 0x815C},
        {0x2016, 0x8161}, {0x203E, 0x007E}, {0x2212, 0x817C}, {0x301C, 0x8160}};
    for (auto [c, code] : kOneWay) t[c] = code;
    return t;
  }();
  return table;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character a well-formed UTF-8 sequence at the start of `in` holds, and its length;
// length 0 when the sequence is malformed, overlong, a surrogate or cut short.
char32_t DecodeUtf8(std::string_view in, size_t& length) {
  const unsigned char lead = static_cast<unsigned char>(in[0]);
  length = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  size_t n;
  char32_t c, min;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, c = lead & 0x1F, min = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, c = lead & 0x0F, min = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, c = lead & 0x07, min = 0x10000;
  else return 0;
  if (in.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    const unsigned char next = static_cast<unsigned char>(in[i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = c << 6 | (next & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  length = n;
  return c;
}

// What one failed character spans in the input, as the iconv path skips it.
size_t SkipOf(unsigned char lead, size_t left) {
  size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return n < left ? n : left;
}

bool Encode(std::string_view in, std::string& out, bool strict) {
  out.clear();
  const auto& encoder = Encoder();
  for (size_t i = 0; i < in.size();) {
    size_t length;
    const char32_t c = DecodeUtf8(in.substr(i), length);
    const uint16_t code = length > 0 && c <= 0xFFFF ? encoder[c] : 0;
    if (length > 0 && (code != 0 || c == 0)) {
      if (code > 0xFF) out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
      i += length;
      continue;
    }
    if (strict) return false;
    out += '?';
    i += SkipOf(static_cast<unsigned char>(in[i]), in.size() - i);
  }
  return true;
}

}  // namespace

std::string Cp932ToUtf8ByTable(std::string_view in) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const unsigned char b = static_cast<unsigned char>(in[i]);
    char32_t c = 0;
    size_t length = 1;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xA1 && b <= 0xDF) {
      c = 0xFF61 + b - 0xA1;
    } else if (IsCp932LeadByte(b) && i + 1 < in.size()) {
      c = DecodePair(b, static_cast<unsigned char>(in[i + 1]));
      length = 2;
    }
    if (c == 0 && b != 0) {  // damaged: a replacement, and the next byte is read afresh
      c = 0xFFFD;
      length = 1;
    }
    AppendUtf8(out, c);
    i += length;
  }
  return out;
}

std::string Utf8ToCp932ByTable(std::string_view utf8) {
  std::string out;
  Encode(utf8, out, false);
  return out;
}

bool Utf8ToCp932StrictByTable(std::string_view utf8, std::string& out) { return Encode(utf8, out, true); }

}  // namespace platform
