// Any bytes as a replay file a player opens: read whole or refused with a reason, never in
// part; what is read writes back as text that reads the same; a stage attempt's start is
// checked without harm.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/replays/StageReplay.h"
#include "platform/replay/ReplayLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::replay;
  ReplayRecord record;
  std::string error;
  if (!ParseReplayBytes(std::string_view(reinterpret_cast<const char*>(data), size), record, error)) {
    if (error.empty() || !record.events.empty()) std::abort();
    return 0;
  }
  const std::string text = FormatRecord(record);
  ReplayRecord again;
  if (!ParseReplay(text, again, error) || FormatRecord(again) != text) std::abort();
  if (!ParseReplayBytes(CompressRecord(text), again, error) || FormatRecord(again) != text) std::abort();
  if (!IsStageReplay(record, error) && error.empty()) std::abort();
  return 0;
}
