// A helper program for the Windows tests, placed beside the test program.
//   kestran-test-helper [ARG...]   stands in for a program the launcher starts: writes its
//                                  argument count, working folder and arguments (as
//                                  ProgramArguments reads them, UTF-8, one a line) into
//                                  stand-in-ran.txt in its working folder, and ends
//   kestran-test-helper save FILE  saves two different 312-byte records into FILE in turn,
//                                  for ever, after creating FILE.started (to be terminated)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/system/ProgramArguments.h"
#include "platform/system/SaveFile.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "save") == 0) {
    uint8_t a[312], b[312];
    std::memset(a, 0xAA, sizeof a);
    std::memset(b, 0x55, sizeof b);
    const std::string file = argv[2];
    if (!platform::SaveFile(file, a)) return 1;
    if (std::FILE* started = std::fopen((file + ".started").c_str(), "w")) std::fclose(started);
    for (;;) {
      platform::SaveFile(file, b);
      platform::SaveFile(file, a);
    }
  }
  // Written aside and put in place whole: a test waiting for it never reads half of it.
  std::FILE* out = std::fopen("stand-in-ran.tmp", "wb");
  if (!out) return 1;
  std::fprintf(out, "%d\n%s\n", argc - 1, std::filesystem::current_path().string().c_str());
  for (const std::string& argument : platform::ProgramArguments(argc, argv)) std::fprintf(out, "%s\n", argument.c_str());
  std::fclose(out);
  std::error_code ec;
  std::filesystem::rename("stand-in-ran.tmp", "stand-in-ran.txt", ec);
  return ec ? 1 : 0;
}
