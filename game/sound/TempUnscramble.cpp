#include "game/sound/TempUnscramble.h"

#include <cstdint>
#include <memory>
#include <new>

#include "game/formats/ByteScramble.h"
#include "platform/system/TempFile.h"

std::FILE* UnscrambleToTempFile(std::FILE* file, long size) {
  const size_t wanted = size > 0 ? static_cast<size_t>(size) : 0;
  std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[wanted + 1]);
  if (!work) {
    std::fclose(file);
    return nullptr;
  }
  // Only what was really read goes on: a file that shrank meanwhile must not bring
  // uninitialised memory along.
  const size_t got = std::fread(work.get(), 1, wanted, file);
  std::fclose(file);
  bytescramble::Unscramble(work.get(), got);

  std::FILE* temp = platform::OpenTempFile();
  if (!temp) return nullptr;
  if (std::fwrite(work.get(), 1, got, temp) != got || std::fseek(temp, 0, SEEK_SET) != 0) {
    std::fclose(temp);
    return nullptr;
  }
  return temp;
}
