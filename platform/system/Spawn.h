#pragma once
#include <string>
#include <vector>

namespace platform {

// Starts a program by its path, with the arguments given (UTF-8, each arriving whole as one
// argument, as ProgramArguments reads them), without a shell and without searching PATH: "./KESTRAN_640_480" runs the file of that name in the current folder, or nothing.
// On Windows a bare file name ("KESTRAN_640_480.exe") names a program in the folder of this
// program itself, and the started program works in its own folder.
// The started program runs on by itself. False when it could not be started.
bool StartProgram(const std::string& path, const std::vector<std::string>& arguments = {});

// How StartProgram names a program that ships beside this one: "./NAME" on Linux,
// "NAME.exe" on Windows.
std::string SiblingProgram(const std::string& name);

}  // namespace platform
