#pragma once
#include <string>

namespace platform {

// Starts a program by its path, with no arguments, without a shell and without searching
// PATH: "./KESTRAN_640_480" runs the file of that name in the current folder, or nothing.
// The started program runs on by itself. False when it could not be started.
bool StartProgram(const std::string& path);

}  // namespace platform
