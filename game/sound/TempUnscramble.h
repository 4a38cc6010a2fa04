#pragma once
#include <cstdio>

// Reads the whole of a scrambled file (`size` bytes), closes it, and returns a temporary
// file, positioned at its start, holding the plain bytes; it disappears when closed. Null
// when no temporary file could be made (the given file is closed all the same).
std::FILE* UnscrambleToTempFile(std::FILE* file, long size);
