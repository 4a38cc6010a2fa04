#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

// The open script of a story, positioned at its next line; closing it removes a temporary copy.
struct ScriptFileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using ScriptFile = std::unique_ptr<std::FILE, ScriptFileCloser>;

// Opens text\storyN.txt for the given stage (1..6). Story 1 is stored scrambled: it is read
// whole, unscrambled and handed over as a temporary file. Null when the script cannot be
// opened (or no temporary file can be made).
ScriptFile OpenStoryScript(int stage);
