#include "platform/text/TextEncoding.h"

#include "platform/text/Cp932Table.h"

// Emscripten's C library knows Shift-JIS but not Microsoft's code page 932 (no NEC or IBM
// rows, other choices for a few characters): the game's own table, which matches glibc's
// CP932 on Linux character for character, converts here.
namespace platform {

std::string Cp932ToUtf8(std::string_view cp932) { return Cp932ToUtf8ByTable(cp932); }

std::string Utf8ToCp932(std::string_view utf8) { return Utf8ToCp932ByTable(utf8); }

bool Utf8ToCp932Strict(std::string_view utf8, std::string& out) { return Utf8ToCp932StrictByTable(utf8, out); }

}  // namespace platform
