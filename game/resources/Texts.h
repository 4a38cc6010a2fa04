#pragma once
#include <string>
#include <string_view>

#include "platform/text/TextEncoding.h"

// The game keeps its texts as CP932 bytes, like its scripts; our sources are UTF-8.
inline std::string Sjis(std::string_view utf8) { return platform::Utf8ToCp932(utf8); }
