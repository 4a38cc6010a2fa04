#pragma once
#include <string>
#include <string_view>

namespace platform {

// The game holds its texts as CP932 (Shift-JIS) bytes; the desktop speaks UTF-8. Converted
// by glibc's iconv, or in the browser by the game's own table of the same mapping (Cp932Table.h).
// Bytes that do not convert become U+FFFD (to UTF-8) or "?" (to CP932): a damaged text
// still shows, it never stops the game.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
// Strict form for the data tools: false when any character cannot be represented.
bool Utf8ToCp932Strict(std::string_view utf8, std::string& out);

// True when byte b starts a two-byte CP932 character.
inline bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace platform
