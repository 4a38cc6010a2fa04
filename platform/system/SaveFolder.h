#pragma once
#include <string>

namespace platform {

// The folder the game keeps its save files in, as the game names paths: "save", beside the
// game. Program-wide: a replay being watched points it at a private folder of its own, so
// nothing the game writes meanwhile reaches the player's saves.
const std::string& SaveFolder();
// An empty folder puts back "save".
void SetSaveFolder(const std::string& folder);
// A file in the save folder: SavePath("sys") is "save/sys".
std::string SavePath(const std::string& name);

}  // namespace platform
