// kestran-mathtable OUT: writes, as C++ source for the Windows build, the arguments the game
// can give sin, cos and pow at which Linux's C library does not round to the nearest double,
// with the results it gives there. The Windows build computes correctly rounded values
// (platform/system/RoundedMath.h) and takes these from the table, so both builds move everything by
// the very same numbers. The game's angles are whole degrees (degrees × kRadiansPerDegree);
// its powers are the autopilot's weights 0.88^n.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/system/RoundedMath.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int kDegrees = 36000;  // a hundred turns either way
constexpr double kWeightBase = 0.88;
constexpr int kWeightExponents = 4096;

uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestran-mathtable OUT.inc\n");
    return 2;
  }
  std::string text =
      "// Made by kestran-mathtable from this machine's C library: the arguments at which it rounds\n"
      "// sin, cos and pow differently from platform/system/RoundedMath.h, with its results there.\n"
      "struct LinuxResult {\n  uint64_t argument, result;\n};\n"
      "struct LinuxPower {\n  uint64_t base;\n  int exponent;\n  uint64_t result;\n};\n";
  char line[128];
  int count = 0;
  for (const char* name : {"Sin", "Cos"}) {
    const bool sine = name[0] == 'S';
    text += std::string("constexpr LinuxResult kLinux") + name + "[] = {\n";
    // In increasing order of the argument's bits: negative angles from -0 downwards after
    // the positive ones, as their sign bit makes them larger.
    for (int pass = 0; pass < 2; ++pass) {
      for (int d = 0; d <= kDegrees; ++d) {
        const int degrees = pass == 0 ? d : -d;
        if (pass == 1 && d == 0) continue;
        const double x = degrees * kRadiansPerDegree;
        const double linux = sine ? std::sin(x) : std::cos(x);
        const double rounded = sine ? platform::rounded::Sin(x) : platform::rounded::Cos(x);
        if (Bits(linux) == Bits(rounded)) continue;
        std::snprintf(line, sizeof line, "    {0x%016llxULL, 0x%016llxULL},  // %d degrees\n",
                      static_cast<unsigned long long>(Bits(x)), static_cast<unsigned long long>(Bits(linux)),
                      degrees);
        text += line;
        ++count;
      }
    }
    text += "    {~0ULL, 0}};\n";
  }
  text += "constexpr LinuxPower kLinuxPow[] = {\n";
  for (int n = -kWeightExponents; n <= kWeightExponents; ++n) {
    const double linux = std::pow(kWeightBase, n);
    if (Bits(linux) == Bits(platform::rounded::Pow(kWeightBase, n))) continue;
    std::snprintf(line, sizeof line, "    {0x%016llxULL, %d, 0x%016llxULL},\n",
                  static_cast<unsigned long long>(Bits(kWeightBase)), n, static_cast<unsigned long long>(Bits(linux)));
    text += line;
    ++count;
  }
  text += "    {0, 0, 0}};\n";

  // A fingerprint of every result in the game's range, for the Windows build to check its
  // own against (FNV-1a over the results' bits, in the order below).
  uint64_t hash = 0xcbf29ce484222325ULL;
  auto mix = [&hash](double value) {
    const uint64_t bits = Bits(value);
    for (int i = 0; i < 8; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001b3ULL;
  };
  for (int degrees = -kDegrees; degrees <= kDegrees; ++degrees) {
    mix(std::sin(degrees * kRadiansPerDegree));
    mix(std::cos(degrees * kRadiansPerDegree));
  }
  for (int n = -kWeightExponents; n <= kWeightExponents; ++n) mix(std::pow(kWeightBase, n));
  char constants[512];
  std::snprintf(constants, sizeof constants,
                "constexpr int kLinuxDegrees = %d;\nconstexpr double kLinuxRadiansPerDegree = %.17g;\n"
                "constexpr int kLinuxWeightExponents = %d;\nconstexpr double kLinuxWeightBase = %.17g;\n"
                "constexpr uint64_t kLinuxResultsHash = 0x%016llxULL;\n",
                kDegrees, kRadiansPerDegree, kWeightExponents, kWeightBase, static_cast<unsigned long long>(hash));
  text += constants;

  const std::string temp = std::string(argv[1]) + ".part";
  std::FILE* out = std::fopen(temp.c_str(), "w");
  if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0 ||
      std::rename(temp.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "kestran-mathtable: cannot write %s\n", argv[1]);
    std::remove(temp.c_str());
    return 1;
  }
  std::printf("kestran-mathtable: %d results differ from the correctly rounded ones\n", count);
  return 0;
}
