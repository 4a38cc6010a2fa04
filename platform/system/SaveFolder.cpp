/*
 * Keeps one folder name behind every call; the reference SaveFolder returns follows later changes,
 * so copy it before switching folders temporarily.
 */
#include "platform/system/SaveFolder.h"

namespace platform {
namespace {
std::string& Folder() {
  static std::string folder = "save";
  return folder;
}
}  // namespace

const std::string& SaveFolder() { return Folder(); }

void SetSaveFolder(const std::string& folder) { Folder() = folder.empty() ? "save" : folder; }

std::string SavePath(const std::string& name) { return Folder() + "/" + name; }

}  // namespace platform
