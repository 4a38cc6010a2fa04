#pragma once
#include <cstdint>
#include <vector>

// kestran-pack: prepares the game's data files.
//   kestran-pack picture scramble|unscramble IN.png OUT.png
//   kestran-pack bytes scramble|unscramble IN OUT
//   kestran-pack icon OUT.ico IN.png...   (a Windows icon holding those sizes)
int PackPictureCommand(int argc, char** argv);  // argv[0] is "scramble" or "unscramble"
int PackBytesCommand(int argc, char** argv);
int PackIconCommand(int argc, char** argv);     // argv[0] is the icon file to write

// Writes `bytes` to `path` beside it first and renames, so a failed run never leaves a
// half-written file; 0, or 1 after saying why.
int WriteFileWhole(const char* path, const std::vector<uint8_t>& bytes);
