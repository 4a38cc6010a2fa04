#pragma once
#include <string>
#include <vector>

namespace platform {

// The program's arguments after its own name, in UTF-8 on every system (on Windows taken from
// the wide command line, so a file name outside the code page arrives whole).
std::vector<std::string> ProgramArguments(int argc, char** argv);
// A file an argument names, made absolute against the folder the program was started in (the
// game moves to its own folder at start), as the system's narrow file functions take it.
// Empty when it cannot be.
std::string ArgumentFilePath(const std::string& utf8);

}  // namespace platform
