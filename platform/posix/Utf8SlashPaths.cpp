/*
 * Turns a CP932 game path into UTF-8 with forward slashes.
 */
#include "platform/system/Paths.h"

#include "platform/text/TextEncoding.h"

namespace platform {

std::string ToNativePath(std::string_view gamePath) {
  std::string cp932;
  cp932.reserve(gamePath.size());
  for (size_t i = 0; i < gamePath.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(gamePath[i]);
    // A trail byte may be 0x5C, the backslash's own value, so pairs are copied whole.
    if (IsCp932LeadByte(c) && i + 1 < gamePath.size()) {
      cp932 += gamePath[i];
      cp932 += gamePath[++i];
    } else {
      cp932 += c == '\\' ? '/' : static_cast<char>(c);
    }
  }
  return Cp932ToUtf8(cp932);
}

}  // namespace platform
