// Any bytes as save/sys: loading never fails badly, and what was read saves back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzFolder.h"
#include "game/settings/SystemSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFolder();
  WriteFuzzFile("save/sys", data, size);
  SystemSettings settings;
  const bool whole = settings.Load(24);
  if (whole != (size >= SystemSettings::kFileSize)) std::abort();
  auto bytes = settings.ToBytes();
  const size_t compared = size < bytes.size() ? size : bytes.size();
  if (std::memcmp(bytes.data(), data, compared) != 0) std::abort();
  if (!settings.Save()) std::abort();
  SystemSettings again;
  if (!again.Load(16) || again.ToBytes() != bytes) std::abort();
  return 0;
}
