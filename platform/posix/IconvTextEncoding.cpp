#include "platform/text/TextEncoding.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// How many input bytes one unconvertible character spans: a whole UTF-8 sequence, or one
// byte of damaged CP932.
size_t SkipLength(const char* from, unsigned char lead, size_t left) {
  size_t n = 1;
  if (std::string_view(from) == "UTF-8") {
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
  }
  return n < left ? n : left;
}

// Converts with iconv; on an invalid or unconvertible sequence either fails (strict) or
// writes the replacement and skips one input byte.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out, bool strict,
             std::string_view replacement) {
  out.clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  const char* src = in.data();
  size_t srcLeft = in.size();
  char buffer[1024];
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, const_cast<char**>(&src), &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      if (strict) {
        ok = false;
        break;
      }
      out.append(replacement);
      size_t skip = SkipLength(from, static_cast<unsigned char>(*src), srcLeft);
      src += skip;
      srcLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  Convert("UTF-8", "CP932", cp932, out, false, "\xEF\xBF\xBD");
  return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  Convert("CP932", "UTF-8", utf8, out, false, "?");
  return out;
}

bool Utf8ToCp932Strict(std::string_view utf8, std::string& out) {
  return Convert("CP932", "UTF-8", utf8, out, true, "");
}

}  // namespace platform
