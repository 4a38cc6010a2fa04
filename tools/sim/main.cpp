/*
 * Starts the headless runner from the command line. The arguments are parsed first; a bad one
 * prints the message and the usage and ends the program before anything of the game is set up.
 * Otherwise the result of RunHeadless becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sim/Runner.h"

int main(int argc, char** argv) {
  // Skips argv[0], the program's name.
  std::vector<std::string> args(argv + 1, argv + argc);
  RunnerOptions options;
  std::string error;
  if (!ParseRunnerOptions(args, options, error)) {
    // Goes to standard error, which leaves standard output to the JSON lines.
    std::fprintf(stderr,
                 "kestran-sim: %s\n"
                 "usage: kestran-sim [--data DIR] [--scene NAME] [--stage N] [--input FILE] [--until SECONDS]\n"
                 "                   [--frames DIR] [--last-frame PNG] [--log-frames] [--record FILE]\n"
                 "                   [--keep-attempts]\n"
                 "                   [--autopilot | --autopilot=boss-cycle]\n"
                 "       kestran-sim [--data DIR] --replay FILE\n"
                 "       kestran-sim [--data DIR] --verify FILE\n"
                 "  --autopilot=boss-cycle  the autopilot lets the boss run its whole clock twice\n"
                 "                 and jump below 2000 hit points before killing it\n"
                 "  --record FILE  write down the run (input, clock readings, frame hashes) for replaying\n"
                 "  --keep-attempts  keep each stage attempt's replay in save/replays, as the game does\n"
                 "  --replay FILE  play a record back; exit 0 when every frame is identical, 1 at the\n"
                 "                 first difference, 2 when the record cannot be used\n"
                 "  --verify FILE  play a kept stage attempt back and print its figures (score, cleared,\n"
                 "                 frames, versions); exit codes as --replay\n",
                 error.c_str());
    // The same code RunHeadless gives when it cannot start, which keeps 1 for a replay that
    // differs.
    return 2;
  }
  return RunHeadless(options);
}
