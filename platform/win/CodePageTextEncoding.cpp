#include "platform/text/TextEncoding.h"

#include "platform/win/Win32.h"

namespace platform {
namespace {

constexpr UINT kCp932 = 932;
constexpr char32_t kBad = 0xFFFFFFFF;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Single bytes that Windows maps to private-use or control characters but that are no
// characters of CP932 (the Linux build's conversion refuses them): refused here too, so a
// damaged text shows the same on both.
bool IsUnassignedSingleByte(unsigned char b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }

// One CP932 character (one or two bytes) to a code point; kBad when the bytes are none.
char32_t DecodeCp932(const char* bytes, int length) {
  wchar_t wide[2];
  const int n = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes, length, wide, 2);
  return n == 1 ? static_cast<char32_t>(wide[0]) : kBad;
}

// One UTF-8 sequence at the start of `in`: its code point and length, or kBad. Overlong
// forms, surrogates and values past U+10FFFF are refused, as a strict decoder does.
char32_t DecodeUtf8(std::string_view in, size_t& length) {
  const unsigned char lead = static_cast<unsigned char>(in[0]);
  length = 1;
  if (lead < 0x80) return lead;
  int extra;
  char32_t c;
  if (lead >= 0xC2 && lead <= 0xDF) extra = 1, c = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) extra = 2, c = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) extra = 3, c = lead & 0x07;
  else return kBad;
  if (in.size() < static_cast<size_t>(extra) + 1) return kBad;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(in[k]);
    if ((next & 0xC0) != 0x80) return kBad;
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return kBad;
  length = static_cast<size_t>(extra) + 1;
  return c;
}

// How many bytes an unconvertible UTF-8 character spans, judged by its first byte.
size_t SkipLength(unsigned char lead, size_t left) {
  size_t n = 1;
  if (lead >= 0xF0) n = 4;
  else if (lead >= 0xE0) n = 3;
  else if (lead >= 0xC0) n = 2;
  return n < left ? n : left;
}

// Characters that CP932 writes with the bytes of a look-alike (JIS has them as separate
// characters); the Linux build's conversion takes them so, Windows' only as a "best fit",
// which it is not asked for.
struct Alternative {
  char32_t code;
  const char* bytes;
};
constexpr Alternative kAlternatives[] = {
    {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00A5, "\x5C"},     {0x00AC, "\x81\xCA"},
    {0x2014, "\x81\x5C"}, {0x2016, "\x81\x61"}, {0x203E, "\x7E"},     {0x2212, "\x81\x7C"},
    {0x301C, "\x81\x60"},
};

// One code point to CP932 bytes; false when CP932 has no such character. U+0080 and
// U+F8F0..U+F8F3 are Windows' own names for the single bytes CP932 leaves unassigned, which
// the other direction refuses too.
bool EncodeCp932(char32_t c, std::string& out) {
  for (const Alternative& a : kAlternatives)
    if (a.code == c) return out += a.bytes, true;
  if (c > 0xFFFF || c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3)) return false;
  const wchar_t wide = static_cast<wchar_t>(c);
  char bytes[2];
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 2, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  out.append(bytes, static_cast<size_t>(n));
  return true;
}

bool FromUtf8(std::string_view in, std::string& out, bool strict) {
  out.clear();
  while (!in.empty()) {
    size_t length = 0;
    const char32_t c = DecodeUtf8(in, length);
    if (c == kBad || !EncodeCp932(c, out)) {
      if (strict) return false;
      out += '?';
      length = c == kBad ? SkipLength(static_cast<unsigned char>(in[0]), in.size()) : length;
    }
    in.remove_prefix(length);
  }
  return true;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  for (size_t i = 0; i < cp932.size();) {
    const unsigned char b = static_cast<unsigned char>(cp932[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t c = kBad;
    size_t used = 1;
    if (IsCp932LeadByte(b)) {
      if (i + 1 < cp932.size()) {
        c = DecodeCp932(cp932.data() + i, 2);
        used = 2;
      }
    } else if (!IsUnassignedSingleByte(b)) {
      c = DecodeCp932(cp932.data() + i, 1);
    }
    if (c == kBad) {
      AppendUtf8(out, 0xFFFD);  // and go on after the first byte only
      ++i;
      continue;
    }
    AppendUtf8(out, c);
    i += used;
  }
  return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  FromUtf8(utf8, out, false);
  return out;
}

bool Utf8ToCp932Strict(std::string_view utf8, std::string& out) { return FromUtf8(utf8, out, true); }

}  // namespace platform
