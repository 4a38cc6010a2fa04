#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Replaces a file's contents so that a crash or a power cut at any moment leaves either the
// old contents or the new ones, whole. Watchers of the run see a FileWritten. False on any
// failure, and the old file stays as it was.
bool SaveFile(const std::string& path, std::span<const uint8_t> bytes);

// The system's own part of SaveFile: write aside, make it durable, put it in place.
bool ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes);

// Removes a saved file the game itself keeps a bounded number of (replays): from the place
// saves last too, where that is not the file itself (the web page's database). True when it
// is gone, or was not there.
bool RemoveSavedFile(const std::string& path);

}  // namespace platform
