#include <cstdio>
#include <string>
#include <vector>

#include "tools/sim/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  RunnerOptions options;
  std::string error;
  if (!ParseRunnerOptions(args, options, error)) {
    std::fprintf(stderr,
                 "kestran-sim: %s\n"
                 "usage: kestran-sim [--data DIR] [--scene NAME] [--stage N] [--input FILE] [--until SECONDS]\n"
                 "                   [--frames DIR] [--log-frames]\n",
                 error.c_str());
    return 2;
  }
  return RunHeadless(options);
}
