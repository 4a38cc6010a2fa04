#pragma once
#include <string>
#include <string_view>

namespace platform {

// Turns a path as the game writes it ("pict\title.png", CP932) into a Linux path
// ("pict/title.png", UTF-8). It walks the text by characters, so a 0x5C that is the
// second byte of a double-byte character stays part of that character.
std::string ToLinuxPath(std::string_view gamePath);

// When the working directory has no pict folder, moves to the folder of the program
// itself (where a double-click would have started it). Returns false if that fails.
bool EnterGameFolder();

}  // namespace platform
