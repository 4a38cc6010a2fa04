#pragma once
#include <string>
#include <string_view>

namespace platform {

// Turns a path as the game writes it ("pict\title.png", CP932) into one the system's file
// functions take: on Linux "pict/title.png" in UTF-8, on Windows the backslashes stay and
// the text is in the system's code page. The Linux form walks the text by characters, so a
// 0x5C that is the second byte of a double-byte character stays part of that character.
std::string ToNativePath(std::string_view gamePath);

// When the working directory has no pict folder, moves to the folder of the program
// itself (where a double-click would have started it). Returns false if that fails.
bool EnterGameFolder();

}  // namespace platform
