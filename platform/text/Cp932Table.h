#pragma once
#include <string>
#include <string_view>

namespace platform {

// Code page 932 by the game's own table, for C libraries that lack it (the web edition's).
// The mapping and the handling of what does not convert are those of TextEncoding.h on
// Linux (glibc's iconv): the same bytes give the same text on every platform.
std::string Cp932ToUtf8ByTable(std::string_view cp932);
std::string Utf8ToCp932ByTable(std::string_view utf8);
bool Utf8ToCp932StrictByTable(std::string_view utf8, std::string& out);

}  // namespace platform
